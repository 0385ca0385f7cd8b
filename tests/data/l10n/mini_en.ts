<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <extracomment>The product name: never translated.</extracomment>
        <translation>Korvan</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <translation>%1m ago</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
    <message id="accAccountLabel">
        <source>Account %1</source>
        <translation>Account %1</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
</context>
</TS>
