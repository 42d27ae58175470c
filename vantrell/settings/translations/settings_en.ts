<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DialogResetGRBL</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Standardeinstellungen</source>
        <translation>Default settings</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FormFluidNCSettingRow</name>
    <message>
        <source>invalid value</source>
        <translation>invalid value</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Error:</translation>
    </message>
</context>
<context>
    <name>FormFluidNCSettings</name>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Wifi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Router SSID:</source>
        <translation>Router SSID:</translation>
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
        <translation>Please reset your board to the recommended standard settings, so that it fits your machine.</translation>
    </message>
    <message>
        <source>Reset Board Settings to to Vantrell KIT Standard</source>
        <translation>Reset Board Settings to Vantrell KIT Standard</translation>
    </message>
    <message>
        <source>Your board comes with settings made for your machine. If the machine behaves oddly after settings were changed, reset the board with the button above to the standard settings of the Vantrell kit.</source>
        <translation>Your board comes with settings made for your machine. If the machine behaves oddly after settings were changed, reset the board with the button above to the standard settings of the Vantrell kit.</translation>
    </message>
    <message>
        <source>FluidNC</source>
        <translation>FluidNC</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>Gcode</translation>
    </message>
    <message>
        <source>Makros</source>
        <translation>Macros</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>PCB</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
</context>
</TS>
