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
    <message>
        <source>The controller refused line %1 of the file, &quot;%2&quot;: %3
The lines after it were not sent, and the machine was reset. Its settings are read again when you unlock it.</source>
        <translation>The controller refused line %1 of the file, &quot;%2&quot;: %3
The lines after it were not sent, and the machine was reset. Its settings are read again when you unlock it.</translation>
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
    <message>
        <source>Router SSID: &quot;%1&quot; was not sent. The controller takes &quot;?&quot;, &quot;!&quot;, &quot;~&quot; and letters beyond plain ASCII as real-time commands, so a network with such a name cannot be chosen here.</source>
        <translation>Router SSID: &quot;%1&quot; was not sent. The controller takes &quot;?&quot;, &quot;!&quot;, &quot;~&quot; and letters beyond plain ASCII as real-time commands, so a network with such a name cannot be chosen here.</translation>
    </message>
</context>
<context>
    <name>MachineDriverSettings</name>
    <message>
        <source>Fault</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Press Check several times to get a valid result: the driver needs several reads to clear its internal storage.</source>
        <translation>Press Check several times to get a valid result: the driver needs several reads to clear its internal storage.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Fault register flag - Set as soon as any of the errors below is active.</source>
        <translation>Fault register flag - Set as soon as any of the errors below is active.</translation>
    </message>
    <message>
        <source>Temperature - The driver is at or above its maximum temperature, usually because of high ambient heat or a defective driver.</source>
        <translation>Temperature - The driver is at or above its maximum temperature, usually because of high ambient heat or a defective driver.</translation>
    </message>
    <message>
        <source>Undervoltage - The device is not properly connected to its power supply. Check the mains power and the wiring of the emergency stop.</source>
        <translation>Undervoltage - The device is not properly connected to its power supply. Check the mains power and the wiring of the emergency stop.</translation>
    </message>
    <message>
        <source>Stall detected - Used to detect the end stops. It is cleared after one or two presses of Check.</source>
        <translation>Stall detected - Used to detect the end stops. It is cleared after one or two presses of Check.</translation>
    </message>
    <message>
        <source>Open load detected on phase B - The motor is not properly connected to the board. If the error follows unexpected behaviour of the machine, a cable or a connector may be defective.</source>
        <translation>Open load detected on phase B - The motor is not properly connected to the board. If the error follows unexpected behaviour of the machine, a cable or a connector may be defective.</translation>
    </message>
    <message>
        <source>Open load detected on phase A - The motor is not properly connected to the board. If the error follows unexpected behaviour of the machine, a cable or a connector may be defective.</source>
        <translation>Open load detected on phase A - The motor is not properly connected to the board. If the error follows unexpected behaviour of the machine, a cable or a connector may be defective.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BM output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Overcurrent detected on BM output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BM output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Overcurrent detected on BM output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BP output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Overcurrent detected on BP output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BP output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Overcurrent detected on BP output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AM output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Overcurrent detected on AM output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AM output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Overcurrent detected on AM output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AP output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Overcurrent detected on AP output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AP output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Overcurrent detected on AP output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</translation>
    </message>
    <message>
        <source>Stepper Motor Maximum Power</source>
        <translation>Stepper Motor Maximum Power</translation>
    </message>
    <message>
        <source>25%</source>
        <translation>25%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Microstep Settings</source>
        <translation>Microstep Settings</translation>
    </message>
    <message>
        <source>Hide Microstep Settings</source>
        <translation>Hide Microstep Settings</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Please do not change the phase table and the microstep settings: they directly affect the performance of the stepper drive.</source>
        <translation>Please do not change the phase table and the microstep settings: they directly affect the performance of the stepper drive.</translation>
    </message>
    <message>
        <source>Synchronous rectification</source>
        <translation>Synchronous rectification</translation>
    </message>
    <message>
        <source>Diode recirculation</source>
        <translation>Diode recirculation</translation>
    </message>
    <message>
        <source>Synchronous</source>
        <translation>Synchronous</translation>
    </message>
    <message>
        <source>Microstep mode for external STEP input control</source>
        <translation>Microstep mode for external STEP input control</translation>
    </message>
    <message>
        <source>Full Step</source>
        <translation>Full Step</translation>
    </message>
    <message>
        <source>Half Step</source>
        <translation>Half Step</translation>
    </message>
    <message>
        <source>Quarter Step</source>
        <translation>Quarter Step</translation>
    </message>
    <message>
        <source>Sixteenth Step</source>
        <translation>Sixteenth Step</translation>
    </message>
    <message>
        <source>Fast decay time for mixed decay Assumes 4-MHz clock </source>
        <translation>Fast decay time for mixed decay Assumes 4-MHz clock </translation>
    </message>
    <message>
        <source>2 μs</source>
        <translation>2 μs</translation>
    </message>
    <message>
        <source>3 μs</source>
        <translation>3 μs</translation>
    </message>
    <message>
        <source>4 μs</source>
        <translation>4 μs</translation>
    </message>
    <message>
        <source>6 μs</source>
        <translation>6 μs</translation>
    </message>
    <message>
        <source>8 μs</source>
        <translation>8 μs</translation>
    </message>
    <message>
        <source>10 μs</source>
        <translation>10 μs</translation>
    </message>
    <message>
        <source>14 μs</source>
        <translation>14 μs</translation>
    </message>
    <message>
        <source>20 μs</source>
        <translation>20 μs</translation>
    </message>
    <message>
        <source>Blank Time Assumes 4-MHz clock</source>
        <translation>Blank Time Assumes 4-MHz clock</translation>
    </message>
    <message>
        <source>1 μs</source>
        <translation>1 μs</translation>
    </message>
    <message>
        <source>1.5 μs</source>
        <translation>1.5 μs</translation>
    </message>
    <message>
        <source>2.5 μs</source>
        <translation>2.5 μs</translation>
    </message>
    <message>
        <source>3.5 μs</source>
        <translation>3.5 μs</translation>
    </message>
    <message>
        <source>Off time (only valid when PWM = Fixed off-time) Assumes 4-MHz clock</source>
        <translation>Off time (only valid when PWM = Fixed off-time) Assumes 4-MHz clock</translation>
    </message>
    <message>
        <source>24 μs</source>
        <translation>24 μs</translation>
    </message>
    <message>
        <source>28 μs</source>
        <translation>28 μs</translation>
    </message>
    <message>
        <source>32 μs</source>
        <translation>32 μs</translation>
    </message>
    <message>
        <source>36 μs</source>
        <translation>36 μs</translation>
    </message>
    <message>
        <source>40 μs</source>
        <translation>40 μs</translation>
    </message>
    <message>
        <source>44 μs</source>
        <translation>44 μs</translation>
    </message>
    <message>
        <source>48 μs</source>
        <translation>48 μs</translation>
    </message>
    <message>
        <source>Frequency (only valid when PWM = Fixed frequency)  Assumes 4-MHz clock </source>
        <translation>Frequency (only valid when PWM = Fixed frequency)  Assumes 4-MHz clock </translation>
    </message>
    <message>
        <source>24 μs / 41.7 kHz</source>
        <translation>24 μs / 41.7 kHz</translation>
    </message>
    <message>
        <source>32 μs / 31.3 kHz</source>
        <translation>32 μs / 31.3 kHz</translation>
    </message>
    <message>
        <source>40 μs / 25.0 kHz</source>
        <translation>40 μs / 25.0 kHz</translation>
    </message>
    <message>
        <source>46 μs / 21.7 kHz</source>
        <translation>46 μs / 21.7 kHz</translation>
    </message>
    <message>
        <source>52 μs / 19.2 kHz</source>
        <translation>52 μs / 19.2 kHz</translation>
    </message>
    <message>
        <source>56 μs / 17.9 kHz</source>
        <translation>56 μs / 17.9 kHz</translation>
    </message>
    <message>
        <source>60 μs / 16.7 kHz</source>
        <translation>60 μs / 16.7 kHz</translation>
    </message>
    <message>
        <source>64 μs / 15.6 kHz</source>
        <translation>64 μs / 15.6 kHz</translation>
    </message>
    <message>
        <source>PWM configuration</source>
        <translation>PWM configuration</translation>
    </message>
    <message>
        <source>Fixed off-time</source>
        <translation>Fixed off-time</translation>
    </message>
    <message>
        <source>Fixed frequency</source>
        <translation>Fixed frequency</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Phase current enable OR with ENABLE pin</source>
        <translation>Phase current enable OR with ENABLE pin</translation>
    </message>
    <message>
        <source>Output bridges disabled if ENABLE
pin = 0</source>
        <translation>Output bridges disabled if ENABLE
pin = 0</translation>
    </message>
    <message>
        <source>Output bridges enabled</source>
        <translation>Output bridges enabled</translation>
    </message>
    <message>
        <source>Open load current threshold as a percentage of maximum current defined by ISMAX and % Config0 Current</source>
        <translation>Open load current threshold as a percentage of maximum current defined by ISMAX and % Config0 Current</translation>
    </message>
    <message>
        <source>20%</source>
        <translation>20%</translation>
    </message>
    <message>
        <source>30%</source>
        <translation>30%</translation>
    </message>
    <message>
        <source>40%</source>
        <translation>40%</translation>
    </message>
    <message>
        <source>Selects slow decay and brake recirculation path</source>
        <translation>Selects slow decay and brake recirculation path</translation>
    </message>
    <message>
        <source> High side</source>
        <translation> High side</translation>
    </message>
    <message>
        <source>Low side</source>
        <translation>Low side</translation>
    </message>
    <message>
        <source>Slew rate control</source>
        <translation>Slew rate control</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source> Enable</source>
        <translation> Enable</translation>
    </message>
    <message>
        <source>Brake enable</source>
        <translation>Brake enable</translation>
    </message>
    <message>
        <source>Normal operation</source>
        <translation>Normal operation</translation>
    </message>
    <message>
        <source>Brake active</source>
        <translation>Brake active</translation>
    </message>
    <message>
        <source>Decay mode selection</source>
        <translation>Decay mode selection</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source> Mixed—PFD fixed</source>
        <translation> Mixed—PFD fixed</translation>
    </message>
    <message>
        <source>Mixed—PFD auto</source>
        <translation>Mixed—PFD auto</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Endstop Sensing Sensitivity</source>
        <translation>Endstop Sensing Sensitivity</translation>
    </message>
    <message>
        <source>Selects clock source</source>
        <translation>Selects clock source</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Internal</translation>
    </message>
    <message>
        <source>External</source>
        <translation>External</translation>
    </message>
    <message>
        <source>Overcurrent fault delay Assumes 4-MHz clock</source>
        <translation>Overcurrent fault delay Assumes 4-MHz clock</translation>
    </message>
    <message>
        <source>0.5 μs</source>
        <translation>0.5 μs</translation>
    </message>
    <message>
        <source>Selects signal routed to DIAG output</source>
        <translation>Selects signal routed to DIAG output</translation>
    </message>
    <message>
        <source> Fault–low true</source>
        <translation> Fault–low true</translation>
    </message>
    <message>
        <source>ST–low true</source>
        <translation>ST–low true</translation>
    </message>
    <message>
        <source>PWM-on, Phase A</source>
        <translation>PWM-on, Phase A</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Overtemperature Shutdown</source>
        <translation>Overtemperature Shutdown</translation>
    </message>
    <message>
        <source>Hot Warning</source>
        <translation>Hot Warning</translation>
    </message>
    <message>
        <source>Cold Warning</source>
        <translation>Cold Warning</translation>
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
    <message>
        <source>Motor Driver</source>
        <translation>Motor Driver</translation>
    </message>
    <message>
        <source>Power supply 48V:</source>
        <translation>Power supply 48V:</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>These settings are pre-configured for your machine. Please do not change them without the help of the Vantrell Support Team.</source>
        <translation>These settings are pre-configured for your machine. Please do not change them without the help of the Vantrell Support Team.</translation>
    </message>
    <message>
        <source>Enables the advanced settings of the electronic board: the configuration of the stepper drivers and the detection of board and machine failures.</source>
        <translation>Enables the advanced settings of the electronic board: the configuration of the stepper drivers and the detection of board and machine failures.</translation>
    </message>
    <message>
        <source>Enable  Advanced Settings</source>
        <translation>Enable  Advanced Settings</translation>
    </message>
    <message>
        <source>Advanced Electronic Board Settings</source>
        <translation>Advanced Electronic Board Settings</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Firmware Version:</translation>
    </message>
    <message>
        <source>Only change the Driver Configs if you know what you do.</source>
        <translation>Only change the Driver Configs if you know what you do.</translation>
    </message>
    <message>
        <source>Driver X</source>
        <translation>Driver X</translation>
    </message>
    <message>
        <source>Driver Y</source>
        <translation>Driver Y</translation>
    </message>
    <message>
        <source>Driver Z</source>
        <translation>Driver Z</translation>
    </message>
    <message>
        <source>Worktable</source>
        <translation>Worktable</translation>
    </message>
    <message>
        <source>Define the Size of the Worktable</source>
        <translation>Define the Size of the Worktable</translation>
    </message>
    <message>
        <source>Change the size of your virtual worktable. Please adjust the work table to your milling machine as the software uses it for the software based boundaries and rendering your parts.</source>
        <translation>Change the size of your virtual worktable. Please adjust the work table to your milling machine as the software uses it for the software based boundaries and rendering your parts.</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Worktable Size in X</source>
        <translation>Worktable Size in X</translation>
    </message>
    <message>
        <source>Worktable Size in Y</source>
        <translation>Worktable Size in Y</translation>
    </message>
    <message>
        <source>Define the Gridsize of the Worktable</source>
        <translation>Define the Gridsize of the Worktable</translation>
    </message>
    <message>
        <source>Changes the gridsize of your worktable. 10 or 50 mm are useful settings.</source>
        <translation>Changes the gridsize of your worktable. 10 or 50 mm are useful settings.</translation>
    </message>
    <message>
        <source>Gridsize in X-Direction</source>
        <translation>Gridsize in X-Direction</translation>
    </message>
    <message>
        <source>Gridsize in Y-Direction</source>
        <translation>Gridsize in Y-Direction</translation>
    </message>
    <message>
        <source>Step Pulse</source>
        <translation>Step Pulse</translation>
    </message>
    <message>
        <source>microseconds</source>
        <translation>microseconds</translation>
    </message>
    <message>
        <source>Step Idle delay</source>
        <translation>Step Idle delay</translation>
    </message>
    <message>
        <source>milliseconds</source>
        <translation>milliseconds</translation>
    </message>
    <message>
        <source>Step Port invert</source>
        <translation>Step Port invert</translation>
    </message>
    <message>
        <source>mask</source>
        <translation>mask</translation>
    </message>
    <message>
        <source>Direction Port invert</source>
        <translation>Direction Port invert</translation>
    </message>
    <message>
        <source>Step Enable invert</source>
        <translation>Step Enable invert</translation>
    </message>
    <message>
        <source>boolean</source>
        <translation>boolean</translation>
    </message>
    <message>
        <source>Limit Pins invert</source>
        <translation>Limit Pins invert</translation>
    </message>
    <message>
        <source>Probe Pin invert</source>
        <translation>Probe Pin invert</translation>
    </message>
    <message>
        <source>Status report</source>
        <translation>Status report</translation>
    </message>
    <message>
        <source>Junction deviation</source>
        <translation>Junction deviation</translation>
    </message>
    <message>
        <source>Arc tolerance</source>
        <translation>Arc tolerance</translation>
    </message>
    <message>
        <source>Report inches</source>
        <translation>Report inches</translation>
    </message>
    <message>
        <source>Soft limits</source>
        <translation>Soft limits</translation>
    </message>
    <message>
        <source>Hard limits</source>
        <translation>Hard limits</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Homing cycle</source>
        <translation>Homing cycle</translation>
    </message>
    <message>
        <source>Homing dir invert</source>
        <translation>Homing dir invert</translation>
    </message>
    <message>
        <source>Homing feed</source>
        <translation>Homing feed</translation>
    </message>
    <message>
        <source>mm/min</source>
        <translation>mm/min</translation>
    </message>
    <message>
        <source>Homing seek</source>
        <translation>Homing seek</translation>
    </message>
    <message>
        <source>Homing debounce</source>
        <translation>Homing debounce</translation>
    </message>
    <message>
        <source>Homing pull-off</source>
        <translation>Homing pull-off</translation>
    </message>
    <message>
        <source>Spindle</source>
        <translation>Spindle</translation>
    </message>
    <message>
        <source>Max spindle speed</source>
        <translation>Max spindle speed</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>RPM</translation>
    </message>
    <message>
        <source>Min spindle speed</source>
        <translation>Min spindle speed</translation>
    </message>
    <message>
        <source>Laser mode</source>
        <translation>Laser mode</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>steps/mm</source>
        <translation>steps/mm</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation>Feedrate</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>mm/sec^2</source>
        <translation>mm/sec^2</translation>
    </message>
    <message>
        <source>Maximum Travel</source>
        <translation>Maximum Travel</translation>
    </message>
    <message>
        <source>GRBL is currently set to report inches!

Please change your Vantrell settings back to standard in the settings tab. Alternatively set $13=0 (current value 1)!</source>
        <translation>GRBL is currently set to report inches!

Please change your Vantrell settings back to standard in the settings tab. Alternatively set $13=0 (current value 1)!</translation>
    </message>
    <message>
        <source>GRBL is currently not sending status reports!

Please change your Vantrell settings back to standard in the settings tab. Alternatively set  $10=1 to work (current value %1)</source>
        <translation>GRBL is currently not sending status reports!

Please change your Vantrell settings back to standard in the settings tab. Alternatively set  $10=1 to work (current value %1)</translation>
    </message>
    <message>
        <source>Not sent: enter a number without sign, such as 1500 or 0.01.</source>
        <translation>Not sent: enter a number without sign, such as 1500 or 0.01.</translation>
    </message>
    <message>
        <source>Not sent: the machine is busy. Change settings while it is idle.</source>
        <translation>Not sent: the machine is busy. Change settings while it is idle.</translation>
    </message>
</context>
<context>
    <name>MaschineDriverSettingTMC2590</name>
    <message>
        <source>Check Driver</source>
        <translation>Check Driver</translation>
    </message>
    <message>
        <source>UNDEFINED</source>
        <translation>UNDEFINED</translation>
    </message>
    <message>
        <source>Standstill
indicator</source>
        <translation>Standstill
indicator</translation>
    </message>
    <message>
        <source>0: the motor moves
1: no STEP pulse for 2^20 clock cycles</source>
        <translation>0: the motor moves
1: no STEP pulse for 2^20 clock cycles</translation>
    </message>
    <message>
        <source>Open load
indicator B</source>
        <translation>Open load
indicator B</translation>
    </message>
    <message>
        <source>0: coil B is connected
1: no chopper event on coil B for several cycles (open load)</source>
        <translation>0: coil B is connected
1: no chopper event on coil B for several cycles (open load)</translation>
    </message>
    <message>
        <source>Open load
indicator A</source>
        <translation>Open load
indicator A</translation>
    </message>
    <message>
        <source>Short detection
status B</source>
        <translation>Short detection
status B</translation>
    </message>
    <message>
        <source>0: no short
1: short to GND or VS on coil B; the driver is switched off</source>
        <translation>0: no short
1: short to GND or VS on coil B; the driver is switched off</translation>
    </message>
    <message>
        <source>Short detection
status A</source>
        <translation>Short detection
status A</translation>
    </message>
    <message>
        <source>Overtemp.
warning</source>
        <translation>Overtemp.
warning</translation>
    </message>
    <message>
        <source>0: temperature normal
1: the warning threshold is exceeded</source>
        <translation>0: temperature normal
1: the warning threshold is exceeded</translation>
    </message>
    <message>
        <source>Overtemp.
shutdown</source>
        <translation>Overtemp.
shutdown</translation>
    </message>
    <message>
        <source>0: temperature normal
1: the driver was switched off by overtemperature</source>
        <translation>0: temperature normal
1: the driver was switched off by overtemperature</translation>
    </message>
    <message>
        <source>StallGuard2
status</source>
        <translation>StallGuard2
status</translation>
    </message>
    <message>
        <source>0: no stall
1: StallGuard2 reports a stall (load at its limit)</source>
        <translation>0: no stall
1: StallGuard2 reports a stall (load at its limit)</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>0...High Load     1024....min load</source>
        <translation>0...High Load     1024....min load</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Enable STEP
interpolation</source>
        <translation>Enable STEP
interpolation</translation>
    </message>
    <message>
        <source>%0: off
%1: 16 microsteps interpolated to 256</source>
        <translation>%0: off
%1: 16 microsteps interpolated to 256</translation>
    </message>
    <message>
        <source>Enable double
edge STEP pulses</source>
        <translation>Enable double
edge STEP pulses</translation>
    </message>
    <message>
        <source>%0: the rising edge makes a step
%1: both edges make a step</source>
        <translation>%0: the rising edge makes a step
%1: both edges make a step</translation>
    </message>
    <message>
        <source>Microstep
resolution for
STEP/DIR mode</source>
        <translation>Microstep
resolution for
STEP/DIR mode</translation>
    </message>
    <message>
        <source>Microsteps per 90°: %0000: 256, %0001: 128, %0010: 64, %0011: 32, %0100: 16, %0101: 8, %0110: 4, %0111: 2 (half step), %1000: 1 (full step)</source>
        <translation>Microsteps per 90°: %0000: 256, %0001: 128, %0010: 64, %0011: 32, %0100: 16, %0101: 8, %0110: 4, %0111: 2 (half step), %1000: 1 (full step)</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>Chopper Control</source>
        <translation>Chopper Control</translation>
    </message>
    <message>
        <source>Blanking
time</source>
        <translation>Blanking
time</translation>
    </message>
    <message>
        <source>Clock cycles: %00: 16, %01: 24, %10: 36, %11: 54</source>
        <translation>Clock cycles: %00: 16, %01: 24, %10: 36, %11: 54</translation>
    </message>
    <message>
        <source>Chopper
mode</source>
        <translation>Chopper
mode</translation>
    </message>
    <message>
        <source>%0: SpreadCycle
%1: constant off time with fast decay</source>
        <translation>%0: SpreadCycle
%1: constant off time with fast decay</translation>
    </message>
    <message>
        <source>Random
TOFF time</source>
        <translation>Random
TOFF time</translation>
    </message>
    <message>
        <source>%0: fixed off time
%1: off time modulated at random</source>
        <translation>%0: fixed off time
%1: off time modulated at random</translation>
    </message>
    <message>
        <source>Hysteresis
decrement interval
or Fast decay mode</source>
        <translation>Hysteresis
decrement interval
or Fast decay mode</translation>
    </message>
    <message>
        <source>CHM = 0: the hysteresis falls every %00: 16, %01: 32, %10: 48, %11: 64 clock cycles
CHM = 1: %x1 ends the fast decay by the timer only</source>
        <translation>CHM = 0: the hysteresis falls every %00: 16, %01: 32, %10: 48, %11: 64 clock cycles
CHM = 1: %x1 ends the fast decay by the timer only</translation>
    </message>
    <message>
        <source>Hysteresis
end (low) value
or Sine wave
offset</source>
        <translation>Hysteresis
end (low) value
or Sine wave
offset</translation>
    </message>
    <message>
        <source>%0000 to %1111: -3 to 12, added to the hysteresis (CHM = 0) or to the sine wave (CHM = 1)</source>
        <translation>%0000 to %1111: -3 to 12, added to the hysteresis (CHM = 0) or to the sine wave (CHM = 1)</translation>
    </message>
    <message>
        <source>Hysteresis
start value or
Fast decay time
setting</source>
        <translation>Hysteresis
start value or
Fast decay time
setting</translation>
    </message>
    <message>
        <source>CHM = 0: %000 to %111 add 1 to 8 to the hysteresis end
CHM = 1: fast decay time in steps of 32 clock cycles</source>
        <translation>CHM = 0: %000 to %111 add 1 to 8 to the hysteresis end
CHM = 1: fast decay time in steps of 32 clock cycles</translation>
    </message>
    <message>
        <source>Off time/
MOSFET disable</source>
        <translation>Off time/
MOSFET disable</translation>
    </message>
    <message>
        <source>%0000: the driver is switched off
%0001 to %1111: off time of 12 + 32 × TOFF clock cycles</source>
        <translation>%0000: the driver is switched off
%0001 to %1111: off time of 12 + 32 × TOFF clock cycles</translation>
    </message>
    <message>
        <source>CoolStep Control</source>
        <translation>CoolStep Control</translation>
    </message>
    <message>
        <source>Minimum
CoolStep
current</source>
        <translation>Minimum
CoolStep
current</translation>
    </message>
    <message>
        <source>%0: half of the current scale CS
%1: a quarter of CS</source>
        <translation>%0: half of the current scale CS
%1: a quarter of CS</translation>
    </message>
    <message>
        <source>Current
decrement
speed</source>
        <translation>Current
decrement
speed</translation>
    </message>
    <message>
        <source>StallGuard2 readings per decrement: %00: 32, %01: 8, %10: 2, %11: 1</source>
        <translation>StallGuard2 readings per decrement: %00: 32, %01: 8, %10: 2, %11: 1</translation>
    </message>
    <message>
        <source>Upper CoolStep
threshold as an
offset from the
lower threshold</source>
        <translation>Upper CoolStep
threshold as an
offset from the
lower threshold</translation>
    </message>
    <message>
        <source>%0000 to %1111: the current falls above (SEMIN + SEMAX + 1) × 32</source>
        <translation>%0000 to %1111: the current falls above (SEMIN + SEMAX + 1) × 32</translation>
    </message>
    <message>
        <source>Current
increment
size</source>
        <translation>Current
increment
size</translation>
    </message>
    <message>
        <source>Current steps per increment: %00: 1, %01: 2, %10: 4, %11: 8</source>
        <translation>Current steps per increment: %00: 1, %01: 2, %10: 4, %11: 8</translation>
    </message>
    <message>
        <source>Lower CoolStep
threshold/
CoolStep disable</source>
        <translation>Lower CoolStep
threshold/
CoolStep disable</translation>
    </message>
    <message>
        <source>%0000: CoolStep off
%0001 to %1111: the current rises below SEMIN × 32</source>
        <translation>%0000: CoolStep off
%0001 to %1111: the current rises below SEMIN × 32</translation>
    </message>
    <message>
        <source>StallGuard2
filter enable</source>
        <translation>StallGuard2
filter enable</translation>
    </message>
    <message>
        <source>%0: standard mode, fastest response
%1: filtered, one reading per four full steps</source>
        <translation>%0: standard mode, fastest response
%1: filtered, one reading per four full steps</translation>
    </message>
    <message>
        <source>StallGuard2
threshold value</source>
        <translation>StallGuard2
threshold value</translation>
    </message>
    <message>
        <source>Seven bits in two&apos;s complement (-64 to 63): higher values make StallGuard2 less sensitive; %0000000 is the usual start</source>
        <translation>Seven bits in two&apos;s complement (-64 to 63): higher values make StallGuard2 less sensitive; %0000000 is the usual start</translation>
    </message>
    <message>
        <source>Current scale
(scales digital
currents A and B)</source>
        <translation>Current scale
(scales digital
currents A and B)</translation>
    </message>
    <message>
        <source>%00000 to %11111: 1/32 to 32/32 of the full current</source>
        <translation>%00000 to %11111: 1/32 to 32/32 of the full current</translation>
    </message>
    <message>
        <source>Driver Control</source>
        <translation>Driver Control</translation>
    </message>
    <message>
        <source>Slope
control,
high side</source>
        <translation>Slope
control,
high side</translation>
    </message>
    <message>
        <source>%00: slowest to %11: fastest switching of the high side FETs (with SLP)</source>
        <translation>%00: slowest to %11: fastest switching of the high side FETs (with SLP)</translation>
    </message>
    <message>
        <source>Slope
control,
low side</source>
        <translation>Slope
control,
low side</translation>
    </message>
    <message>
        <source>%00: slowest to %11: fastest switching of the low side FETs (with SLP)</source>
        <translation>%00: slowest to %11: fastest switching of the low side FETs (with SLP)</translation>
    </message>
    <message>
        <source>Slope control
MSB for high side
and low side</source>
        <translation>Slope control
MSB for high side
and low side</translation>
    </message>
    <message>
        <source>The most significant bit of SLPH and SLPL</source>
        <translation>The most significant bit of SLPH and SLPL</translation>
    </message>
    <message>
        <source>Short to GND
protection
disable</source>
        <translation>Short to GND
protection
disable</translation>
    </message>
    <message>
        <source>%0: protection on
%1: protection off</source>
        <translation>%0: protection on
%1: protection off</translation>
    </message>
    <message>
        <source>Short detection
delay for
high-side and
low-side FETs</source>
        <translation>Short detection
delay for
high-side and
low-side FETs</translation>
    </message>
    <message>
        <source>%00: shortest to %11: longest delay</source>
        <translation>%00: shortest to %11: longest delay</translation>
    </message>
    <message>
        <source>STEP/DIR
interface
disable</source>
        <translation>STEP/DIR
interface
disable</translation>
    </message>
    <message>
        <source>%0: STEP/DIR interface
%1: SPI interface</source>
        <translation>%0: STEP/DIR interface
%1: SPI interface</translation>
    </message>
    <message>
        <source>Sense resistor
voltage-based
current scaling</source>
        <translation>Sense resistor
voltage-based
current scaling</translation>
    </message>
    <message>
        <source>%0: full scale sense voltage
%1: reduced sense voltage, about half the current</source>
        <translation>%0: full scale sense voltage
%1: reduced sense voltage, about half the current</translation>
    </message>
    <message>
        <source>Select value
for read out
(RD bits)</source>
        <translation>Select value
for read out
(RD bits)</translation>
    </message>
    <message>
        <source>%00: microstep position, %01: StallGuard2 level, %10: StallGuard2 level and CoolStep current</source>
        <translation>%00: microstep position, %01: StallGuard2 level, %10: StallGuard2 level and CoolStep current</translation>
    </message>
    <message>
        <source>Overtemperature
sensitivity</source>
        <translation>Overtemperature
sensitivity</translation>
    </message>
    <message>
        <source>%0: standard threshold
%1: lower, more sensitive threshold</source>
        <translation>%0: standard threshold
%1: lower, more sensitive threshold</translation>
    </message>
    <message>
        <source>Short to GND
detection
sensitivity</source>
        <translation>Short to GND
detection
sensitivity</translation>
    </message>
    <message>
        <source>%0: low sensitivity
%1: high sensitivity</source>
        <translation>%0: low sensitivity
%1: high sensitivity</translation>
    </message>
    <message>
        <source>Enable Passive
fast decay / 5V
undervoltage
threshold</source>
        <translation>Enable Passive
fast decay / 5V
undervoltage
threshold</translation>
    </message>
    <message>
        <source>%0: off
%1: on</source>
        <translation>%0: off
%1: on</translation>
    </message>
    <message>
        <source>Short to VS
protection / CLK
failsafe enable</source>
        <translation>Short to VS
protection / CLK
failsafe enable</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
    <message>
        <source>Holz</source>
        <translation>Wood</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Beschreibung kann hier eingefügt werden</source>
        <translation>A description can be entered here</translation>
    </message>
    <message>
        <source>Add Milling cutter</source>
        <translation>Add Milling cutter</translation>
    </message>
    <message>
        <source>add new Material</source>
        <translation>add new Material</translation>
    </message>
    <message>
        <source>Material name:</source>
        <translation>Material name:</translation>
    </message>
    <message>
        <source>The material &quot;%1&quot; was not added: a material of this name exists already.</source>
        <translation>The material &quot;%1&quot; was not added: a material of this name exists already.</translation>
    </message>
    <message>
        <source>The material &quot;%1&quot; was not added: %2</source>
        <translation>The material &quot;%1&quot; was not added: %2</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Diameter mm</source>
        <translation>Diameter mm</translation>
    </message>
    <message>
        <source>Cutting Speed U/min</source>
        <translation>Cutting Speed U/min</translation>
    </message>
    <message>
        <source>Feedrate mm/min</source>
        <translation>Feedrate mm/min</translation>
    </message>
    <message>
        <source>Depth per pass mm</source>
        <translation>Depth per pass mm</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>ADD</translation>
    </message>
    <message>
        <source>PCB Settings</source>
        <translation>PCB Settings</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D Settings</translation>
    </message>
    <message>
        <source>Machine Settings</source>
        <translation>Machine Settings</translation>
    </message>
</context>
</TS>
