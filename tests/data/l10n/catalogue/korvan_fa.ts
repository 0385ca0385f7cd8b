<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>Korvan</name>
    <message id="tabServers">
        <source>Servers</source>
        <translation>سرورها</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <translation>تیکت #%1 ثبت شد.</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n دستگاه</numerusform>
        </translation>
    </message>
</context>
</TS>
