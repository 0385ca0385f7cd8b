<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk">
<context>
    <name>Korvan</name>
    <message id="tabServers">
        <source>Servers</source>
        <translation>Серверлер</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <translation>%2 қадамның %1-қадамы</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n құрылғы</numerusform>
            <numerusform>%n құрылғы</numerusform>
        </translation>
    </message>
</context>
</TS>
