<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialogResetGRBL</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Standardeinstellungen</source>
        <translation>Standardeinstellungen</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FormFluidNCSettingRow</name>
    <message>
        <source>invalid value</source>
        <translation>ungültiger Wert</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
</context>
<context>
    <name>FormFluidNCSettings</name>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Wifi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Router SSID:</source>
        <translation>Router-SSID:</translation>
    </message>
</context>
<context>
    <name>Machine_Settings</name>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>GRBL</source>
        <translation>GRBL</translation>
    </message>
    <message>
        <source>Please reset your board to the recommended standard settings, so that it fits your machine.</source>
        <translation>Bitte setzen Sie Ihr Board auf die empfohlenen Standardeinstellungen zurück, damit es zu Ihrer Maschine passt.</translation>
    </message>
    <message>
        <source>Reset Board Settings to to Vantrell KIT Standard</source>
        <translation>Board-Einstellungen auf den Vantrell-KIT-Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Your board comes with settings made for your machine. If the machine behaves oddly after settings were changed, reset the board with the button above to the standard settings of the Vantrell kit.</source>
        <translation>Ihr Board wird mit Einstellungen für Ihre Maschine ausgeliefert. Verhält sich die Maschine nach geänderten Einstellungen seltsam, setzen Sie das Board mit der Schaltfläche oben auf die Standardeinstellungen des Vantrell-Kits zurück.</translation>
    </message>
    <message>
        <source>FluidNC</source>
        <translation>FluidNC</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>G-Code</translation>
    </message>
    <message>
        <source>Makros</source>
        <translation>Makros</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Maschine</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>Platine</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
</TS>
