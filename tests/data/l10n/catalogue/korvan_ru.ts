<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Korvan</name>
    <message id="tabServers">
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message id="countryDE">
        <source>Germany</source>
        <translation>Германия</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <translation>Шаг %1 из %2</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n устройство</numerusform>
            <numerusform>%n устройства</numerusform>
            <numerusform>%n устройств</numerusform>
        </translation>
    </message>
</context>
</TS>
