<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DialogSetShortcut</name>
    <message>
        <source>Gewünschte Taste drücken</source>
        <translation>Press the desired key</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
</context>
<context>
    <name>FormUserButtonEditUi</name>
    <message>
        <source>Anzeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>G-code</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Shortcut:</source>
        <translation>Shortcut:</translation>
    </message>
</context>
<context>
    <name>FormUserButtonUi</name>
    <message>
        <source>Button Hinzufügen</source>
        <translation>Add button</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Drag the wizard with the left mouse button.</source>
        <translation>Drag the wizard with the left mouse button.</translation>
    </message>
    <message>
        <source>ALARM</source>
        <translation>ALARM</translation>
    </message>
    <message>
        <source>Vantrell</source>
        <translation>Vantrell</translation>
    </message>
    <message>
        <source>%1 – Vantrell</source>
        <translation>%1 – Vantrell</translation>
    </message>
    <message>
        <source>G-code</source>
        <translation>G-code</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>PCB</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
</context>
<context>
    <name>Interface</name>
    <message>
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>HOME</source>
        <translation>HOME</translation>
    </message>
    <message>
        <source>GCODE</source>
        <translation>GCODE</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>PCB</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>SETTINGS</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Start or pause your mill job.</source>
        <translation>Start or pause your mill job.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Emergency Stop - this is a software emergency stop which will stop your milling machine. You can resume after homing.</source>
        <translation>Emergency Stop - this is a software emergency stop which will stop your milling machine. You can resume after homing.</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>Buy milling tools, materials and accessories for your Tevu Vantrell KIT.</source>
        <translation>Buy milling tools, materials and accessories for your Tevu Vantrell KIT.</translation>
    </message>
    <message>
        <source>Discover our Shop</source>
        <translation>Discover our Shop</translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation>Tutorials</translation>
    </message>
    <message>
        <source>View the tutorials on our download page and learn more about milling parts on your Tevu Vantrell KIT.</source>
        <translation>View the tutorials on our download page and learn more about milling parts on your Tevu Vantrell KIT.</translation>
    </message>
    <message>
        <source>View our Tutorials</source>
        <translation>View our Tutorials</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Release Notes&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Release Notes&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;We improved the following parts in the newest release:&lt;br/&gt;&lt;/p&gt;&lt;p&gt;Improved GCODE Module&lt;/p&gt;&lt;p&gt;Added Tool Change Capability&lt;/p&gt;&lt;p&gt;Improved Usability&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;We improved the following parts in the newest release:&lt;br/&gt;&lt;/p&gt;&lt;p&gt;Improved GCODE Module&lt;/p&gt;&lt;p&gt;Added Tool Change Capability&lt;/p&gt;&lt;p&gt;Improved Usability&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visit Website</translation>
    </message>
    <message>
        <source>The door of your Vantrell is open.

Please close the door before continuing. </source>
        <translation>The door of your Vantrell is open.

Please close the door before continuing. </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Change the language to english.</source>
        <translation>Change the language to english.</translation>
    </message>
    <message>
        <source>Change the language to german.</source>
        <translation>Change the language to german.</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persian</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>To the Tevu Vantrell Software</source>
        <translation>To the Tevu Vantrell Software</translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation>UNLOCK</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click here to unlock your milling machine and start milling. &lt;/p&gt;&lt;p&gt;Your Vantrell remembers the home position as long as it is connected to the PC.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click here to unlock your milling machine and start milling. &lt;/p&gt;&lt;p&gt;Your Vantrell remembers the home position as long as it is connected to the PC.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Use this button to calibrate your milling machine. The button starts a calibration sequence. Please make sure that all axes are free to move.</source>
        <translation>Use this button to calibrate your milling machine. The button starts a calibration sequence. Please make sure that all axes are free to move.</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Calibrate manually</source>
        <translation>Calibrate manually</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Optionally you can manually calibrate your milling machine our test our software.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Optionally you can calibrate your milling machine manually or test our software.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Use test to preview our Vantrell Software or to change settings on your milling machine. You can view all features without having the milling machine. However machine specific buttons might not work without the milling machine connected.</source>
        <translation>Use test to preview our Vantrell Software or to change settings on your milling machine. You can view all features without having the milling machine. However machine specific buttons might not work without the milling machine connected.</translation>
    </message>
    <message>
        <source>TEST</source>
        <translation>TEST</translation>
    </message>
    <message>
        <source>unlock in progress</source>
        <translation>unlock in progress</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sorry, I couldn&apos;t find your Vantrell

Please plugin or replug the USB cable</source>
        <translation>Sorry, I couldn&apos;t find your Vantrell

Please plug in or replug the USB cable</translation>
    </message>
    <message>
        <source>The job was stopped and the controller was reset. Unlock to continue.</source>
        <translation>The job was stopped and the controller was reset. Unlock to continue.</translation>
    </message>
    <message>
        <source>The job was stopped, but the controller did not confirm that it stopped. Unlock to continue.</source>
        <translation>The job was stopped, but the controller did not confirm that it stopped. Unlock to continue.</translation>
    </message>
    <message>
        <source>The homing was stopped and the controller was reset. Unlock to continue.</source>
        <translation>The homing was stopped and the controller was reset. Unlock to continue.</translation>
    </message>
    <message>
        <source>Nothing was running: the controller was reset. Unlock to continue.</source>
        <translation>Nothing was running: the controller was reset. Unlock to continue.</translation>
    </message>
</context>
<context>
    <name>Mode_Base</name>
    <message>
        <source>Door open.</source>
        <translation>Door open.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>Mode_Gcode</name>
    <message>
        <source>WORK</source>
        <translation>WORK</translation>
    </message>
    <message>
        <source>MACHINE</source>
        <translation>MACHINE</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Reset the work coordinates. This button sends a G92.1 command and resets your work coordinates.</source>
        <translation>Reset the work coordinates. This button sends a G92.1 command and resets your work coordinates.</translation>
    </message>
    <message>
        <source>Set X</source>
        <translation>Set X</translation>
    </message>
    <message>
        <source>Set the X coordinate in work coordinates. This button sends a G92 command with your specified X coordinate.</source>
        <translation>Set the X coordinate in work coordinates. This button sends a G92 command with your specified X coordinate.</translation>
    </message>
    <message>
        <source>Set Y</source>
        <translation>Set Y</translation>
    </message>
    <message>
        <source>Set the Y coordinate in work coordinates. This button sends a G92 command with your specified Y coordinate.</source>
        <translation>Set the Y coordinate in work coordinates. This button sends a G92 command with your specified Y coordinate.</translation>
    </message>
    <message>
        <source>Set Z</source>
        <translation>Set Z</translation>
    </message>
    <message>
        <source>Set the Z coordinate in work coordinates. This button sends a G92 command with your specified Z coordinate.</source>
        <translation>Set the Z coordinate in work coordinates. This button sends a G92 command with your specified Z coordinate.</translation>
    </message>
    <message>
        <source>Move &gt;</source>
        <translation>Move &gt;</translation>
    </message>
    <message>
        <source>Move your Vantrell with manual controls</source>
        <translation>Move your Vantrell with manual controls</translation>
    </message>
    <message>
        <source>&lt; Return</source>
        <translation>&lt; Return</translation>
    </message>
    <message>
        <source>Return to the GCODE input fields.</source>
        <translation>Return to the GCODE input fields.</translation>
    </message>
    <message>
        <source>Makros</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>Start macros saved in the settings tab.</source>
        <translation>Start macros saved in the settings tab.</translation>
    </message>
    <message>
        <source>Spindle</source>
        <translation>Spindle</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Switch on your spindle</source>
        <translation>Switch on your spindle</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Switch off your spindle</source>
        <translation>Switch off your spindle</translation>
    </message>
    <message>
        <source>Feed</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source>Override your feedrate. Slow down by 10% per step.</source>
        <translation>Override your feedrate. Slow down by 10% per step.</translation>
    </message>
    <message>
        <source>Reset your feedrate to 100%</source>
        <translation>Reset your feedrate to 100%</translation>
    </message>
    <message>
        <source>Override your feedrate. Add 10% per step.</source>
        <translation>Override your feedrate. Add 10% per step.</translation>
    </message>
    <message>
        <source>Open GCODE</source>
        <translation>Open GCODE</translation>
    </message>
    <message>
        <source>Input custom GCODE. Check our tutorial for compatibility.</source>
        <translation>Input custom GCODE. Check our tutorial for compatibility.</translation>
    </message>
    <message>
        <source>Input GCODE commands manually. Confirm by pressing Enter on your keyboard.</source>
        <translation>Input GCODE commands manually. Confirm by pressing Enter on your keyboard.</translation>
    </message>
    <message>
        <source>Input GCODE Commands</source>
        <translation>Input GCODE Commands</translation>
    </message>
    <message>
        <source>Log of your manual commands.</source>
        <translation>Log of your manual commands.</translation>
    </message>
    <message>
        <source>Move the Vantrell into the direction by pressing the buttons.</source>
        <translation>Move the Vantrell into the direction by pressing the buttons.</translation>
    </message>
    <message>
        <source>Jog Keyboard Feed</source>
        <translation>Jog Keyboard Feed</translation>
    </message>
    <message>
        <source>You can control your Vantrell with your numeric keypad. The feed rate is adjusted with the + and - buttons on your numeric keypad.</source>
        <translation>You can control your Vantrell with your numeric keypad. The feed rate is adjusted with the + and - buttons on your numeric keypad.</translation>
    </message>
    <message>
        <source>Move your Vantrell in X and Y direction with the Joypad. Change the speed and the direction with the distance from the center.</source>
        <translation>Move your Vantrell in X and Y direction with the Joypad. Change the speed and the direction with the distance from the center.</translation>
    </message>
    <message>
        <source>Move your Vantrell in Z direction with the Joypad. Change the speed and the direction with the distance from the center.</source>
        <translation>Move your Vantrell in Z direction with the Joypad. Change the speed and the direction with the distance from the center.</translation>
    </message>
    <message>
        <source>Door open.</source>
        <translation>Door open.</translation>
    </message>
    <message>
        <source>Please select a GCODE (.gcode, .ngc, .txt) file before starting.
You can load GCODE files by clicking the input GCODE Button.

Pleas note the Vantrell milling machine supports GRBL commands. You can read more about the supporte GCODE commands in the GRBL Wiki. </source>
        <translation>Please select a GCODE (.gcode, .ngc, .txt) file before starting.
You can load GCODE files by clicking the Open GCODE button.

Please note the Vantrell milling machine supports GRBL commands. You can read more about the supported GCODE commands in the GRBL Wiki. </translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Mill</translation>
    </message>
    <message>
        <source>Milling process completed</source>
        <translation>Milling process completed</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Gcode Files (*.gcode *.ngc *.txt *.nc);;All Files (*.*)</source>
        <translation>Gcode Files (*.gcode *.ngc *.txt *.nc);;All Files (*.*)</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>File Error</translation>
    </message>
    <message>
        <source>Set X Coordinate</source>
        <translation>Set X Coordinate</translation>
    </message>
    <message>
        <source>Enter X Coordinate relative to workpiece:</source>
        <translation>Enter X Coordinate relative to workpiece:</translation>
    </message>
    <message>
        <source>Set Y Coordinate</source>
        <translation>Set Y Coordinate</translation>
    </message>
    <message>
        <source>Enter Y Coordinate relative to workpiece:</source>
        <translation>Enter Y Coordinate relative to workpiece:</translation>
    </message>
    <message>
        <source>Set Z Coordinate</source>
        <translation>Set Z Coordinate</translation>
    </message>
    <message>
        <source>Enter Z Coordinate relative to workpiece:</source>
        <translation>Enter Z Coordinate relative to workpiece:</translation>
    </message>
    <message>
        <source>Set Spindle Speed</source>
        <translation>Set Spindle Speed</translation>
    </message>
    <message>
        <source>Enter Spindle Speed:</source>
        <translation>Enter Spindle Speed:</translation>
    </message>
    <message>
        <source>Line %1 is too long: %2 characters to send, at most 70 per line.</source>
        <translation>Line %1 is too long: %2 characters to send, at most 70 per line.</translation>
    </message>
    <message>
        <source>This is not a G-code text file</source>
        <translation>This is not a G-code text file</translation>
    </message>
    <message>
        <source>Line %1 holds a control character.</source>
        <translation>Line %1 holds a control character.</translation>
    </message>
    <message>
        <source>The file holds no G-code</source>
        <translation>The file holds no G-code</translation>
    </message>
    <message>
        <source>The machine is not connected</source>
        <translation>The machine is not connected</translation>
    </message>
    <message>
        <source>Not sent while the program runs: %1</source>
        <translation>Not sent while the program runs: %1</translation>
    </message>
    <message>
        <source>000.00</source>
        <translation>000.00</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Not sent, the line is too long: %1 characters to send, at most 70 per line: %2</source>
        <translation>Not sent, the line is too long: %1 characters to send, at most 70 per line: %2</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>VersionChecker</name>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>1.9.2</source>
        <translation>1.9.2</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update Verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;New update available, version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VersionCheckerWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;New update available, version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
