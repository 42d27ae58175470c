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
    <message>
        <source>The controller refused line %1 of the file, &quot;%2&quot;: %3
The lines after it were not sent, and the machine was reset. Its settings are read again when you unlock it.</source>
        <translation>Die Steuerung hat Zeile %1 der Datei abgelehnt, &quot;%2&quot;: %3
Die Zeilen danach wurden nicht gesendet, und die Maschine wurde zurückgesetzt. Ihre Einstellungen werden beim Entsperren neu gelesen.</translation>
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
    <message>
        <source>Router SSID: &quot;%1&quot; was not sent. The controller takes &quot;?&quot;, &quot;!&quot;, &quot;~&quot; and letters beyond plain ASCII as real-time commands, so a network with such a name cannot be chosen here.</source>
        <translation>Router-SSID: &quot;%1&quot; wurde nicht gesendet. Die Steuerung nimmt &quot;?&quot;, &quot;!&quot;, &quot;~&quot; und Buchstaben außerhalb von ASCII als Echtzeitbefehle, daher kann ein Netz mit diesem Namen hier nicht gewählt werden.</translation>
    </message>
</context>
<context>
    <name>MachineDriverSettings</name>
    <message>
        <source>Fault</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Press Check several times to get a valid result: the driver needs several reads to clear its internal storage.</source>
        <translation>Drücken Sie mehrmals auf Prüfen, um ein gültiges Ergebnis zu erhalten: Der Treiber braucht mehrere Lesevorgänge, um seinen internen Speicher zu leeren.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Fault register flag - Set as soon as any of the errors below is active.</source>
        <translation>Fehlerregister-Flag - Gesetzt, sobald einer der folgenden Fehler aktiv ist.</translation>
    </message>
    <message>
        <source>Temperature - The driver is at or above its maximum temperature, usually because of high ambient heat or a defective driver.</source>
        <translation>Temperatur - Der Treiber hat seine Höchsttemperatur erreicht oder überschritten, meist wegen hoher Umgebungswärme oder eines defekten Treibers.</translation>
    </message>
    <message>
        <source>Undervoltage - The device is not properly connected to its power supply. Check the mains power and the wiring of the emergency stop.</source>
        <translation>Unterspannung - Das Gerät ist nicht richtig mit seiner Stromversorgung verbunden. Prüfen Sie die Netzspannung und die Verkabelung des Not-Aus.</translation>
    </message>
    <message>
        <source>Stall detected - Used to detect the end stops. It is cleared after one or two presses of Check.</source>
        <translation>Blockieren erkannt - Dient zur Erkennung der Endanschläge. Wird nach ein- oder zweimaligem Drücken auf Prüfen gelöscht.</translation>
    </message>
    <message>
        <source>Open load detected on phase B - The motor is not properly connected to the board. If the error follows unexpected behaviour of the machine, a cable or a connector may be defective.</source>
        <translation>Offene Last an Phase B erkannt - Der Motor ist nicht richtig mit der Platine verbunden. Tritt der Fehler nach unerwartetem Verhalten der Maschine auf, ist vielleicht ein Kabel oder ein Stecker defekt.</translation>
    </message>
    <message>
        <source>Open load detected on phase A - The motor is not properly connected to the board. If the error follows unexpected behaviour of the machine, a cable or a connector may be defective.</source>
        <translation>Offene Last an Phase A erkannt - Der Motor ist nicht richtig mit der Platine verbunden. Tritt der Fehler nach unerwartetem Verhalten der Maschine auf, ist vielleicht ein Kabel oder ein Stecker defekt.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BM output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Überstrom am Ausgang BM, Low-Side erkannt - Kurzschluss im Motorkabel, im Motor oder im Treiber. Prüfen Sie die Verkabelung auf Staub oder Fehler.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BM output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Überstrom am Ausgang BM, High-Side erkannt - Kurzschluss im Motorkabel, im Motor oder im Treiber. Prüfen Sie die Verkabelung auf Staub oder Fehler.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BP output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Überstrom am Ausgang BP, Low-Side erkannt - Kurzschluss im Motorkabel, im Motor oder im Treiber. Prüfen Sie die Verkabelung auf Staub oder Fehler.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BP output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Überstrom am Ausgang BP, High-Side erkannt - Kurzschluss im Motorkabel, im Motor oder im Treiber. Prüfen Sie die Verkabelung auf Staub oder Fehler.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AM output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Überstrom am Ausgang AM, Low-Side erkannt - Kurzschluss im Motorkabel, im Motor oder im Treiber. Prüfen Sie die Verkabelung auf Staub oder Fehler.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AM output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Überstrom am Ausgang AM, High-Side erkannt - Kurzschluss im Motorkabel, im Motor oder im Treiber. Prüfen Sie die Verkabelung auf Staub oder Fehler.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AP output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Überstrom am Ausgang AP, Low-Side erkannt - Kurzschluss im Motorkabel, im Motor oder im Treiber. Prüfen Sie die Verkabelung auf Staub oder Fehler.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AP output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>Überstrom am Ausgang AP, High-Side erkannt - Kurzschluss im Motorkabel, im Motor oder im Treiber. Prüfen Sie die Verkabelung auf Staub oder Fehler.</translation>
    </message>
    <message>
        <source>Stepper Motor Maximum Power</source>
        <translation>Maximale Leistung des Schrittmotors</translation>
    </message>
    <message>
        <source>25%</source>
        <translation>25 %</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75 %</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Microstep Settings</source>
        <translation>Mikroschritt-Einstellungen</translation>
    </message>
    <message>
        <source>Hide Microstep Settings</source>
        <translation>Mikroschritt-Einstellungen ausblenden</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Please do not change the phase table and the microstep settings: they directly affect the performance of the stepper drive.</source>
        <translation>Bitte ändern Sie die Phasentabelle und die Mikroschritt-Einstellungen nicht: Sie beeinflussen direkt die Leistung des Schrittantriebs.</translation>
    </message>
    <message>
        <source>Synchronous rectification</source>
        <translation>Synchrongleichrichtung</translation>
    </message>
    <message>
        <source>Diode recirculation</source>
        <translation>Diodenfreilauf</translation>
    </message>
    <message>
        <source>Synchronous</source>
        <translation>Synchron</translation>
    </message>
    <message>
        <source>Microstep mode for external STEP input control</source>
        <translation>Mikroschrittmodus für die externe STEP-Ansteuerung</translation>
    </message>
    <message>
        <source>Full Step</source>
        <translation>Vollschritt</translation>
    </message>
    <message>
        <source>Half Step</source>
        <translation>Halbschritt</translation>
    </message>
    <message>
        <source>Quarter Step</source>
        <translation>Viertelschritt</translation>
    </message>
    <message>
        <source>Sixteenth Step</source>
        <translation>Sechzehntelschritt</translation>
    </message>
    <message>
        <source>Fast decay time for mixed decay Assumes 4-MHz clock </source>
        <translation>Fast-Decay-Zeit für Mixed Decay, bei 4-MHz-Takt</translation>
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
        <translation>Austastzeit, bei 4-MHz-Takt</translation>
    </message>
    <message>
        <source>1 μs</source>
        <translation>1 μs</translation>
    </message>
    <message>
        <source>1.5 μs</source>
        <translation>1,5 μs</translation>
    </message>
    <message>
        <source>2.5 μs</source>
        <translation>2,5 μs</translation>
    </message>
    <message>
        <source>3.5 μs</source>
        <translation>3,5 μs</translation>
    </message>
    <message>
        <source>Off time (only valid when PWM = Fixed off-time) Assumes 4-MHz clock</source>
        <translation>Ausschaltzeit (nur gültig bei PWM = Feste Ausschaltzeit), bei 4-MHz-Takt</translation>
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
        <translation>Frequenz (nur gültig bei PWM = Feste Frequenz), bei 4-MHz-Takt</translation>
    </message>
    <message>
        <source>24 μs / 41.7 kHz</source>
        <translation>24 μs / 41,7 kHz</translation>
    </message>
    <message>
        <source>32 μs / 31.3 kHz</source>
        <translation>32 μs / 31,3 kHz</translation>
    </message>
    <message>
        <source>40 μs / 25.0 kHz</source>
        <translation>40 μs / 25,0 kHz</translation>
    </message>
    <message>
        <source>46 μs / 21.7 kHz</source>
        <translation>46 μs / 21,7 kHz</translation>
    </message>
    <message>
        <source>52 μs / 19.2 kHz</source>
        <translation>52 μs / 19,2 kHz</translation>
    </message>
    <message>
        <source>56 μs / 17.9 kHz</source>
        <translation>56 μs / 17,9 kHz</translation>
    </message>
    <message>
        <source>60 μs / 16.7 kHz</source>
        <translation>60 μs / 16,7 kHz</translation>
    </message>
    <message>
        <source>64 μs / 15.6 kHz</source>
        <translation>64 μs / 15,6 kHz</translation>
    </message>
    <message>
        <source>PWM configuration</source>
        <translation>PWM-Konfiguration</translation>
    </message>
    <message>
        <source>Fixed off-time</source>
        <translation>Feste Ausschaltzeit</translation>
    </message>
    <message>
        <source>Fixed frequency</source>
        <translation>Feste Frequenz</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Betrieb</translation>
    </message>
    <message>
        <source>Phase current enable OR with ENABLE pin</source>
        <translation>Phasenstrom-Freigabe ODER-verknüpft mit dem ENABLE-Pin</translation>
    </message>
    <message>
        <source>Output bridges disabled if ENABLE
pin = 0</source>
        <translation>Ausgangsbrücken aus, wenn ENABLE-
Pin = 0</translation>
    </message>
    <message>
        <source>Output bridges enabled</source>
        <translation>Ausgangsbrücken ein</translation>
    </message>
    <message>
        <source>Open load current threshold as a percentage of maximum current defined by ISMAX and % Config0 Current</source>
        <translation>Stromschwelle für offene Last in Prozent des durch ISMAX und % Config0-Strom festgelegten Höchststroms</translation>
    </message>
    <message>
        <source>20%</source>
        <translation>20 %</translation>
    </message>
    <message>
        <source>30%</source>
        <translation>30 %</translation>
    </message>
    <message>
        <source>40%</source>
        <translation>40 %</translation>
    </message>
    <message>
        <source>Selects slow decay and brake recirculation path</source>
        <translation>Wählt den Pfad für Slow Decay und Bremsfreilauf</translation>
    </message>
    <message>
        <source> High side</source>
        <translation>High-Side</translation>
    </message>
    <message>
        <source>Low side</source>
        <translation>Low-Side</translation>
    </message>
    <message>
        <source>Slew rate control</source>
        <translation>Flankensteilheit</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source> Enable</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Brake enable</source>
        <translation>Bremse</translation>
    </message>
    <message>
        <source>Normal operation</source>
        <translation>Normalbetrieb</translation>
    </message>
    <message>
        <source>Brake active</source>
        <translation>Bremse aktiv</translation>
    </message>
    <message>
        <source>Decay mode selection</source>
        <translation>Decay-Modus</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source> Mixed—PFD fixed</source>
        <translation>Gemischt—PFD fest</translation>
    </message>
    <message>
        <source>Mixed—PFD auto</source>
        <translation>Gemischt—PFD automatisch</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Endstop Sensing Sensitivity</source>
        <translation>Empfindlichkeit der Endanschlagerkennung</translation>
    </message>
    <message>
        <source>Selects clock source</source>
        <translation>Wählt die Taktquelle</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Extern</translation>
    </message>
    <message>
        <source>Overcurrent fault delay Assumes 4-MHz clock</source>
        <translation>Verzögerung des Überstromfehlers, bei 4-MHz-Takt</translation>
    </message>
    <message>
        <source>0.5 μs</source>
        <translation>0,5 μs</translation>
    </message>
    <message>
        <source>Selects signal routed to DIAG output</source>
        <translation>Wählt das Signal am DIAG-Ausgang</translation>
    </message>
    <message>
        <source> Fault–low true</source>
        <translation>Fehler – aktiv low</translation>
    </message>
    <message>
        <source>ST–low true</source>
        <translation>ST – aktiv low</translation>
    </message>
    <message>
        <source>PWM-on, Phase A</source>
        <translation>PWM ein, Phase A</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Overtemperature Shutdown</source>
        <translation>Abschaltung wegen Übertemperatur</translation>
    </message>
    <message>
        <source>Hot Warning</source>
        <translation>Warnung: heiß</translation>
    </message>
    <message>
        <source>Cold Warning</source>
        <translation>Warnung: kalt</translation>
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
    <message>
        <source>Motor Driver</source>
        <translation>Motortreiber</translation>
    </message>
    <message>
        <source>Power supply 48V:</source>
        <translation>Netzteil 48 V:</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>unbestimmt</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>These settings are pre-configured for your machine. Please do not change them without the help of the Vantrell Support Team.</source>
        <translation>Diese Einstellungen sind für Ihre Maschine vorkonfiguriert. Bitte ändern Sie sie nicht ohne die Hilfe des Vantrell-Supportteams.</translation>
    </message>
    <message>
        <source>Enables the advanced settings of the electronic board: the configuration of the stepper drivers and the detection of board and machine failures.</source>
        <translation>Schaltet die erweiterten Einstellungen der Elektronikplatine frei: die Konfiguration der Schrittmotortreiber und die Erkennung von Platinen- und Maschinenfehlern.</translation>
    </message>
    <message>
        <source>Enable  Advanced Settings</source>
        <translation>Erweiterte Einstellungen aktivieren</translation>
    </message>
    <message>
        <source>Advanced Electronic Board Settings</source>
        <translation>Erweiterte Einstellungen der Elektronikplatine</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Firmware-Version:</translation>
    </message>
    <message>
        <source>Only change the Driver Configs if you know what you do.</source>
        <translation>Ändern Sie die Treiberkonfiguration nur, wenn Sie wissen, was Sie tun.</translation>
    </message>
    <message>
        <source>Driver X</source>
        <translation>Treiber X</translation>
    </message>
    <message>
        <source>Driver Y</source>
        <translation>Treiber Y</translation>
    </message>
    <message>
        <source>Driver Z</source>
        <translation>Treiber Z</translation>
    </message>
    <message>
        <source>Worktable</source>
        <translation>Arbeitstisch</translation>
    </message>
    <message>
        <source>Define the Size of the Worktable</source>
        <translation>Größe des Arbeitstischs festlegen</translation>
    </message>
    <message>
        <source>Change the size of your virtual worktable. Please adjust the work table to your milling machine as the software uses it for the software based boundaries and rendering your parts.</source>
        <translation>Ändern Sie die Größe Ihres virtuellen Arbeitstischs. Bitte passen Sie den Arbeitstisch an Ihre Fräsmaschine an, denn die Software nutzt ihn für ihre Verfahrgrenzen und für die Darstellung Ihrer Werkstücke.</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Worktable Size in X</source>
        <translation>Tischgröße in X</translation>
    </message>
    <message>
        <source>Worktable Size in Y</source>
        <translation>Tischgröße in Y</translation>
    </message>
    <message>
        <source>Define the Gridsize of the Worktable</source>
        <translation>Rasterweite des Arbeitstischs festlegen</translation>
    </message>
    <message>
        <source>Changes the gridsize of your worktable. 10 or 50 mm are useful settings.</source>
        <translation>Ändert die Rasterweite Ihres Arbeitstischs. 10 oder 50 mm sind sinnvolle Werte.</translation>
    </message>
    <message>
        <source>Gridsize in X-Direction</source>
        <translation>Rasterweite in X-Richtung</translation>
    </message>
    <message>
        <source>Gridsize in Y-Direction</source>
        <translation>Rasterweite in Y-Richtung</translation>
    </message>
    <message>
        <source>Step Pulse</source>
        <translation>Schrittimpuls</translation>
    </message>
    <message>
        <source>microseconds</source>
        <translation>Mikrosekunden</translation>
    </message>
    <message>
        <source>Step Idle delay</source>
        <translation>Haltezeit nach Schritten</translation>
    </message>
    <message>
        <source>milliseconds</source>
        <translation>Millisekunden</translation>
    </message>
    <message>
        <source>Step Port invert</source>
        <translation>Schrittausgänge invertieren</translation>
    </message>
    <message>
        <source>mask</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Direction Port invert</source>
        <translation>Richtungsausgänge invertieren</translation>
    </message>
    <message>
        <source>Step Enable invert</source>
        <translation>Freigabe invertieren</translation>
    </message>
    <message>
        <source>boolean</source>
        <translation>ja/nein</translation>
    </message>
    <message>
        <source>Limit Pins invert</source>
        <translation>Endschalter invertieren</translation>
    </message>
    <message>
        <source>Probe Pin invert</source>
        <translation>Tasteingang invertieren</translation>
    </message>
    <message>
        <source>Status report</source>
        <translation>Statusbericht</translation>
    </message>
    <message>
        <source>Junction deviation</source>
        <translation>Kurvenabweichung</translation>
    </message>
    <message>
        <source>Arc tolerance</source>
        <translation>Bogentoleranz</translation>
    </message>
    <message>
        <source>Report inches</source>
        <translation>In Zoll melden</translation>
    </message>
    <message>
        <source>Soft limits</source>
        <translation>Software-Endlagen</translation>
    </message>
    <message>
        <source>Hard limits</source>
        <translation>Hardware-Endschalter</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Referenzfahrt</translation>
    </message>
    <message>
        <source>Homing cycle</source>
        <translation>Referenzfahrt aktiv</translation>
    </message>
    <message>
        <source>Homing dir invert</source>
        <translation>Richtung der Referenzfahrt invertieren</translation>
    </message>
    <message>
        <source>Homing feed</source>
        <translation>Vorschub der Referenzfahrt</translation>
    </message>
    <message>
        <source>mm/min</source>
        <translation>mm/min</translation>
    </message>
    <message>
        <source>Homing seek</source>
        <translation>Suchgeschwindigkeit der Referenzfahrt</translation>
    </message>
    <message>
        <source>Homing debounce</source>
        <translation>Entprellzeit der Referenzfahrt</translation>
    </message>
    <message>
        <source>Homing pull-off</source>
        <translation>Rückzug nach der Referenzfahrt</translation>
    </message>
    <message>
        <source>Spindle</source>
        <translation>Spindel</translation>
    </message>
    <message>
        <source>Max spindle speed</source>
        <translation>Höchste Spindeldrehzahl</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>U/min</translation>
    </message>
    <message>
        <source>Min spindle speed</source>
        <translation>Kleinste Spindeldrehzahl</translation>
    </message>
    <message>
        <source>Laser mode</source>
        <translation>Lasermodus</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>steps/mm</source>
        <translation>Schritte/mm</translation>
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
        <translation>Vorschub</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Beschleunigung</translation>
    </message>
    <message>
        <source>mm/sec^2</source>
        <translation>mm/s²</translation>
    </message>
    <message>
        <source>Maximum Travel</source>
        <translation>Maximaler Verfahrweg</translation>
    </message>
    <message>
        <source>GRBL is currently set to report inches!

Please change your Vantrell settings back to standard in the settings tab. Alternatively set $13=0 (current value 1)!</source>
        <translation>GRBL meldet zurzeit in Zoll!

Bitte setzen Sie Ihre Vantrell-Einstellungen im Reiter Einstellungen auf den Standard zurück. Oder setzen Sie $13=0 (aktueller Wert 1)!</translation>
    </message>
    <message>
        <source>GRBL is currently not sending status reports!

Please change your Vantrell settings back to standard in the settings tab. Alternatively set  $10=1 to work (current value %1)</source>
        <translation>GRBL sendet zurzeit keine verwertbaren Statusberichte!

Bitte setzen Sie Ihre Vantrell-Einstellungen im Reiter Einstellungen auf den Standard zurück. Oder setzen Sie $10=1, damit es funktioniert (aktueller Wert %1)</translation>
    </message>
    <message>
        <source>Not sent: enter a number without sign, such as 1500 or 0.01.</source>
        <translation>Nicht gesendet: Geben Sie eine Zahl ohne Vorzeichen ein, etwa 1500 oder 0.01.</translation>
    </message>
    <message>
        <source>Not sent: the machine is busy. Change settings while it is idle.</source>
        <translation>Nicht gesendet: Die Maschine arbeitet. Ändern Sie Einstellungen, während sie stillsteht.</translation>
    </message>
</context>
<context>
    <name>MaschineDriverSettingTMC2590</name>
    <message>
        <source>Check Driver</source>
        <translation>Treiber prüfen</translation>
    </message>
    <message>
        <source>UNDEFINED</source>
        <translation>UNBESTIMMT</translation>
    </message>
    <message>
        <source>Standstill
indicator</source>
        <translation>Stillstands-
anzeige</translation>
    </message>
    <message>
        <source>0: the motor moves
1: no STEP pulse for 2^20 clock cycles</source>
        <translation>0: der Motor bewegt sich
1: kein STEP-Impuls seit 2^20 Taktzyklen</translation>
    </message>
    <message>
        <source>Open load
indicator B</source>
        <translation>Offene Last
Anzeige B</translation>
    </message>
    <message>
        <source>0: coil B is connected
1: no chopper event on coil B for several cycles (open load)</source>
        <translation>0: Spule B ist angeschlossen
1: kein Chopper-Ereignis an Spule B über mehrere Zyklen (offene Last)</translation>
    </message>
    <message>
        <source>Open load
indicator A</source>
        <translation>Offene Last
Anzeige A</translation>
    </message>
    <message>
        <source>Short detection
status B</source>
        <translation>Kurzschluss-
status B</translation>
    </message>
    <message>
        <source>0: no short
1: short to GND or VS on coil B; the driver is switched off</source>
        <translation>0: kein Kurzschluss
1: Kurzschluss nach GND oder VS an Spule B; der Treiber ist abgeschaltet</translation>
    </message>
    <message>
        <source>Short detection
status A</source>
        <translation>Kurzschluss-
status A</translation>
    </message>
    <message>
        <source>Overtemp.
warning</source>
        <translation>Übertemp.-
warnung</translation>
    </message>
    <message>
        <source>0: temperature normal
1: the warning threshold is exceeded</source>
        <translation>0: Temperatur normal
1: die Warnschwelle ist überschritten</translation>
    </message>
    <message>
        <source>Overtemp.
shutdown</source>
        <translation>Übertemp.-
abschaltung</translation>
    </message>
    <message>
        <source>0: temperature normal
1: the driver was switched off by overtemperature</source>
        <translation>0: Temperatur normal
1: der Treiber wurde wegen Übertemperatur abgeschaltet</translation>
    </message>
    <message>
        <source>StallGuard2
status</source>
        <translation>StallGuard2-
Status</translation>
    </message>
    <message>
        <source>0: no stall
1: StallGuard2 reports a stall (load at its limit)</source>
        <translation>0: kein Blockieren
1: StallGuard2 meldet ein Blockieren (Last an der Grenze)</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>0...High Load     1024....min load</source>
        <translation>0...hohe Last     1024....minimale Last</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Enable STEP
interpolation</source>
        <translation>STEP-Interpolation
einschalten</translation>
    </message>
    <message>
        <source>%0: off
%1: 16 microsteps interpolated to 256</source>
        <translation>%0: aus
%1: 16 Mikroschritte auf 256 interpoliert</translation>
    </message>
    <message>
        <source>Enable double
edge STEP pulses</source>
        <translation>STEP-Impulse auf
beiden Flanken</translation>
    </message>
    <message>
        <source>%0: the rising edge makes a step
%1: both edges make a step</source>
        <translation>%0: die steigende Flanke macht einen Schritt
%1: beide Flanken machen einen Schritt</translation>
    </message>
    <message>
        <source>Microstep
resolution for
STEP/DIR mode</source>
        <translation>Mikroschritt-
auflösung im
STEP/DIR-Modus</translation>
    </message>
    <message>
        <source>Microsteps per 90°: %0000: 256, %0001: 128, %0010: 64, %0011: 32, %0100: 16, %0101: 8, %0110: 4, %0111: 2 (half step), %1000: 1 (full step)</source>
        <translation>Mikroschritte je 90°: %0000: 256, %0001: 128, %0010: 64, %0011: 32, %0100: 16, %0101: 8, %0110: 4, %0111: 2 (Halbschritt), %1000: 1 (Vollschritt)</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>Chopper Control</source>
        <translation>Chopper-Steuerung</translation>
    </message>
    <message>
        <source>Blanking
time</source>
        <translation>Austast-
zeit</translation>
    </message>
    <message>
        <source>Clock cycles: %00: 16, %01: 24, %10: 36, %11: 54</source>
        <translation>Taktzyklen: %00: 16, %01: 24, %10: 36, %11: 54</translation>
    </message>
    <message>
        <source>Chopper
mode</source>
        <translation>Chopper-
Modus</translation>
    </message>
    <message>
        <source>%0: SpreadCycle
%1: constant off time with fast decay</source>
        <translation>%0: SpreadCycle
%1: konstante Ausschaltzeit mit Fast Decay</translation>
    </message>
    <message>
        <source>Random
TOFF time</source>
        <translation>Zufällige
TOFF-Zeit</translation>
    </message>
    <message>
        <source>%0: fixed off time
%1: off time modulated at random</source>
        <translation>%0: feste Ausschaltzeit
%1: Ausschaltzeit zufällig moduliert</translation>
    </message>
    <message>
        <source>Hysteresis
decrement interval
or Fast decay mode</source>
        <translation>Hysterese-
Abnahmeintervall
oder Fast-Decay-Modus</translation>
    </message>
    <message>
        <source>CHM = 0: the hysteresis falls every %00: 16, %01: 32, %10: 48, %11: 64 clock cycles
CHM = 1: %x1 ends the fast decay by the timer only</source>
        <translation>CHM = 0: die Hysterese sinkt alle %00: 16, %01: 32, %10: 48, %11: 64 Taktzyklen
CHM = 1: %x1 beendet den Fast Decay nur durch den Timer</translation>
    </message>
    <message>
        <source>Hysteresis
end (low) value
or Sine wave
offset</source>
        <translation>Hysterese-
Endwert (unten)
oder Sinus-
Offset</translation>
    </message>
    <message>
        <source>%0000 to %1111: -3 to 12, added to the hysteresis (CHM = 0) or to the sine wave (CHM = 1)</source>
        <translation>%0000 bis %1111: -3 bis 12, zur Hysterese (CHM = 0) oder zur Sinuswelle (CHM = 1) addiert</translation>
    </message>
    <message>
        <source>Hysteresis
start value or
Fast decay time
setting</source>
        <translation>Hysterese-
Startwert oder
Fast-Decay-
Zeit</translation>
    </message>
    <message>
        <source>CHM = 0: %000 to %111 add 1 to 8 to the hysteresis end
CHM = 1: fast decay time in steps of 32 clock cycles</source>
        <translation>CHM = 0: %000 bis %111 addieren 1 bis 8 zum Hysterese-Endwert
CHM = 1: Fast-Decay-Zeit in Schritten von 32 Taktzyklen</translation>
    </message>
    <message>
        <source>Off time/
MOSFET disable</source>
        <translation>Ausschaltzeit/
MOSFET aus</translation>
    </message>
    <message>
        <source>%0000: the driver is switched off
%0001 to %1111: off time of 12 + 32 × TOFF clock cycles</source>
        <translation>%0000: der Treiber ist abgeschaltet
%0001 bis %1111: Ausschaltzeit von 12 + 32 × TOFF Taktzyklen</translation>
    </message>
    <message>
        <source>CoolStep Control</source>
        <translation>CoolStep-Steuerung</translation>
    </message>
    <message>
        <source>Minimum
CoolStep
current</source>
        <translation>Minimaler
CoolStep-
Strom</translation>
    </message>
    <message>
        <source>%0: half of the current scale CS
%1: a quarter of CS</source>
        <translation>%0: die Hälfte der Stromskala CS
%1: ein Viertel von CS</translation>
    </message>
    <message>
        <source>Current
decrement
speed</source>
        <translation>Strom-
abnahme-
geschwindigkeit</translation>
    </message>
    <message>
        <source>StallGuard2 readings per decrement: %00: 32, %01: 8, %10: 2, %11: 1</source>
        <translation>StallGuard2-Messungen je Absenkung: %00: 32, %01: 8, %10: 2, %11: 1</translation>
    </message>
    <message>
        <source>Upper CoolStep
threshold as an
offset from the
lower threshold</source>
        <translation>Obere CoolStep-
Schwelle als
Abstand zur
unteren Schwelle</translation>
    </message>
    <message>
        <source>%0000 to %1111: the current falls above (SEMIN + SEMAX + 1) × 32</source>
        <translation>%0000 bis %1111: der Strom sinkt oberhalb von (SEMIN + SEMAX + 1) × 32</translation>
    </message>
    <message>
        <source>Current
increment
size</source>
        <translation>Strom-
zunahme-
schritt</translation>
    </message>
    <message>
        <source>Current steps per increment: %00: 1, %01: 2, %10: 4, %11: 8</source>
        <translation>Stromschritte je Erhöhung: %00: 1, %01: 2, %10: 4, %11: 8</translation>
    </message>
    <message>
        <source>Lower CoolStep
threshold/
CoolStep disable</source>
        <translation>Untere CoolStep-
Schwelle/
CoolStep aus</translation>
    </message>
    <message>
        <source>%0000: CoolStep off
%0001 to %1111: the current rises below SEMIN × 32</source>
        <translation>%0000: CoolStep aus
%0001 bis %1111: der Strom steigt unterhalb von SEMIN × 32</translation>
    </message>
    <message>
        <source>StallGuard2
filter enable</source>
        <translation>StallGuard2-
Filter ein</translation>
    </message>
    <message>
        <source>%0: standard mode, fastest response
%1: filtered, one reading per four full steps</source>
        <translation>%0: Standardmodus, schnellste Reaktion
%1: gefiltert, eine Messung je vier Vollschritte</translation>
    </message>
    <message>
        <source>StallGuard2
threshold value</source>
        <translation>StallGuard2-
Schwellwert</translation>
    </message>
    <message>
        <source>Seven bits in two&apos;s complement (-64 to 63): higher values make StallGuard2 less sensitive; %0000000 is the usual start</source>
        <translation>Sieben Bit im Zweierkomplement (-64 bis 63): höhere Werte machen StallGuard2 unempfindlicher; %0000000 ist der übliche Anfang</translation>
    </message>
    <message>
        <source>Current scale
(scales digital
currents A and B)</source>
        <translation>Stromskala
(skaliert die digitalen
Ströme A und B)</translation>
    </message>
    <message>
        <source>%00000 to %11111: 1/32 to 32/32 of the full current</source>
        <translation>%00000 bis %11111: 1/32 bis 32/32 des vollen Stroms</translation>
    </message>
    <message>
        <source>Driver Control</source>
        <translation>Treibersteuerung</translation>
    </message>
    <message>
        <source>Slope
control,
high side</source>
        <translation>Flanken-
steuerung,
High-Side</translation>
    </message>
    <message>
        <source>%00: slowest to %11: fastest switching of the high side FETs (with SLP)</source>
        <translation>%00: langsamstes bis %11: schnellstes Schalten der High-Side-FETs (mit SLP)</translation>
    </message>
    <message>
        <source>Slope
control,
low side</source>
        <translation>Flanken-
steuerung,
Low-Side</translation>
    </message>
    <message>
        <source>%00: slowest to %11: fastest switching of the low side FETs (with SLP)</source>
        <translation>%00: langsamstes bis %11: schnellstes Schalten der Low-Side-FETs (mit SLP)</translation>
    </message>
    <message>
        <source>Slope control
MSB for high side
and low side</source>
        <translation>Flankensteuerung
MSB für High-Side
und Low-Side</translation>
    </message>
    <message>
        <source>The most significant bit of SLPH and SLPL</source>
        <translation>Das höchstwertige Bit von SLPH und SLPL</translation>
    </message>
    <message>
        <source>Short to GND
protection
disable</source>
        <translation>Schutz gegen
Kurzschluss nach
GND aus</translation>
    </message>
    <message>
        <source>%0: protection on
%1: protection off</source>
        <translation>%0: Schutz ein
%1: Schutz aus</translation>
    </message>
    <message>
        <source>Short detection
delay for
high-side and
low-side FETs</source>
        <translation>Verzögerung der
Kurzschluss-
erkennung für
High- und Low-Side-FETs</translation>
    </message>
    <message>
        <source>%00: shortest to %11: longest delay</source>
        <translation>%00: kürzeste bis %11: längste Verzögerung</translation>
    </message>
    <message>
        <source>STEP/DIR
interface
disable</source>
        <translation>STEP/DIR-
Schnittstelle
aus</translation>
    </message>
    <message>
        <source>%0: STEP/DIR interface
%1: SPI interface</source>
        <translation>%0: STEP/DIR-Schnittstelle
%1: SPI-Schnittstelle</translation>
    </message>
    <message>
        <source>Sense resistor
voltage-based
current scaling</source>
        <translation>Stromskalierung
über die Spannung
am Messwiderstand</translation>
    </message>
    <message>
        <source>%0: full scale sense voltage
%1: reduced sense voltage, about half the current</source>
        <translation>%0: volle Messspannung
%1: reduzierte Messspannung, etwa der halbe Strom</translation>
    </message>
    <message>
        <source>Select value
for read out
(RD bits)</source>
        <translation>Auswahl des
Lesewerts
(RD-Bits)</translation>
    </message>
    <message>
        <source>%00: microstep position, %01: StallGuard2 level, %10: StallGuard2 level and CoolStep current</source>
        <translation>%00: Mikroschrittposition, %01: StallGuard2-Wert, %10: StallGuard2-Wert und CoolStep-Strom</translation>
    </message>
    <message>
        <source>Overtemperature
sensitivity</source>
        <translation>Übertemperatur-
empfindlichkeit</translation>
    </message>
    <message>
        <source>%0: standard threshold
%1: lower, more sensitive threshold</source>
        <translation>%0: Standardschwelle
%1: niedrigere, empfindlichere Schwelle</translation>
    </message>
    <message>
        <source>Short to GND
detection
sensitivity</source>
        <translation>Empfindlichkeit der
Kurzschlusserkennung
nach GND</translation>
    </message>
    <message>
        <source>%0: low sensitivity
%1: high sensitivity</source>
        <translation>%0: geringe Empfindlichkeit
%1: hohe Empfindlichkeit</translation>
    </message>
    <message>
        <source>Enable Passive
fast decay / 5V
undervoltage
threshold</source>
        <translation>Passiven Fast Decay
ein / 5-V-
Unterspannungs-
schwelle</translation>
    </message>
    <message>
        <source>%0: off
%1: on</source>
        <translation>%0: aus
%1: ein</translation>
    </message>
    <message>
        <source>Short to VS
protection / CLK
failsafe enable</source>
        <translation>Schutz gegen
Kurzschluss nach VS /
CLK-Ausfallsicherung ein</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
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
    <message>
        <source>Holz</source>
        <translation>Holz</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Beschreibung kann hier eingefügt werden</source>
        <translation>Beschreibung kann hier eingefügt werden</translation>
    </message>
    <message>
        <source>Add Milling cutter</source>
        <translation>Fräser hinzufügen</translation>
    </message>
    <message>
        <source>add new Material</source>
        <translation>Neues Material hinzufügen</translation>
    </message>
    <message>
        <source>Material name:</source>
        <translation>Materialname:</translation>
    </message>
    <message>
        <source>The material &quot;%1&quot; was not added: a material of this name exists already.</source>
        <translation>Das Material „%1“ wurde nicht hinzugefügt: Ein Material mit diesem Namen gibt es bereits.</translation>
    </message>
    <message>
        <source>The material &quot;%1&quot; was not added: %2</source>
        <translation>Das Material „%1“ wurde nicht hinzugefügt: %2</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Diameter mm</source>
        <translation>Durchmesser mm</translation>
    </message>
    <message>
        <source>Cutting Speed U/min</source>
        <translation>Drehzahl U/min</translation>
    </message>
    <message>
        <source>Feedrate mm/min</source>
        <translation>Vorschub mm/min</translation>
    </message>
    <message>
        <source>Depth per pass mm</source>
        <translation>Zustellung mm</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>NEU</translation>
    </message>
    <message>
        <source>PCB Settings</source>
        <translation>Platineneinstellungen</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D-Einstellungen</translation>
    </message>
    <message>
        <source>Machine Settings</source>
        <translation>Maschineneinstellungen</translation>
    </message>
</context>
</TS>
