<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <translation>Korvan</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <translation>Шаг %1 из 5</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <translation>%L1 мин назад</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n устройство</numerusform>
            <numerusform>%n устройств</numerusform>
        </translation>
    </message>
    <message id="accAccountLabel">
        <source>Account %1</source>
        <translation type="unfinished">Аккаунт %1</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>  </translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="delete" numerus="yes">
        <source>Delete</source>
        <translation>
            <numerusform>Удалить</numerusform>
            <numerusform>Удалить</numerusform>
            <numerusform>Удалить</numerusform>
        </translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation type="vanished">Повторить</translation>
    </message>
    <message id="tabServerz">
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
</context>
</TS>
