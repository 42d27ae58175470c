<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GRBL::STATES::CHILD::UnlockReset</name>
    <message>
        <source>No controller answers on %1.</source>
        <translation>Auf %1 antwortet keine Steuerung.</translation>
    </message>
</context>
<context>
    <name>GRBL::STATES::EXTRA::UpdateStatusState</name>
    <message>
        <source>The controller on %1 does not answer. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>Die Steuerung an %1 antwortet nicht. Ihre Position ist nicht mehr bekannt: Setzen Sie nach dem nächsten Entsperren den Werkstücknullpunkt neu.</translation>
    </message>
</context>
<context>
    <name>GRBL::SendSerialFastEthernet</name>
    <message>
        <source>The network address %1 of the machine cannot be used.</source>
        <translation>Die Netzwerkadresse %1 der Maschine ist nicht verwendbar.</translation>
    </message>
    <message>
        <source>The machine at %1 refused the connection.</source>
        <translation>Die Maschine unter %1 hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The machine at %1 was not found on the network.</source>
        <translation>Die Maschine unter %1 wurde im Netzwerk nicht gefunden.</translation>
    </message>
    <message>
        <source>Connection to the machine lost (%1).</source>
        <translation>Verbindung zur Maschine verloren (%1).</translation>
    </message>
</context>
<context>
    <name>GRBL::SenderSerialFast</name>
    <message>
        <source>The port %1 was not found. Please plug in or replug the USB cable of the machine.</source>
        <translation>Der Anschluss %1 wurde nicht gefunden. Bitte stecken Sie das USB-Kabel der Maschine ein oder ziehen Sie es ab und stecken Sie es wieder ein.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program, or this user may not open it.</source>
        <translation>Der Anschluss %1 wird von einem anderen Programm verwendet, oder dieser Benutzer darf ihn nicht öffnen.</translation>
    </message>
    <message>
        <source>The port %1 could not be opened (%2).</source>
        <translation>Der Anschluss %1 konnte nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>Connection to the machine lost (%1).</source>
        <translation>Verbindung zur Maschine verloren (%1).</translation>
    </message>
</context>
<context>
    <name>GRBL::Status</name>
    <message>
        <source>The controller did not confirm the stop: the machine may not have stopped. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>Die Steuerung hat den Halt nicht bestätigt: Die Maschine steht möglicherweise nicht still. Ihre Position ist nicht mehr bekannt: Setzen Sie nach dem nächsten Entsperren den Werkstücknullpunkt neu.</translation>
    </message>
    <message>
        <source>The machine position was not kept across the reset, so the work zero could not be restored: set it again.</source>
        <translation>Die Maschinenposition blieb beim Zurücksetzen nicht erhalten, daher konnte der Werkstücknullpunkt nicht wiederhergestellt werden: Setzen Sie ihn neu.</translation>
    </message>
    <message>
        <source>The work zero could not be restored after the reset: the controller had not reported it since it was last changed. Set it again.</source>
        <translation>Der Werkstücknullpunkt konnte nach dem Zurücksetzen nicht wiederhergestellt werden: Die Steuerung hatte ihn seit seiner letzten Änderung nicht gemeldet. Setzen Sie ihn neu.</translation>
    </message>
    <message>
        <source>The controller restarted by itself, as after a power dip or electrical noise: its position and work zero are lost, and nothing more was sent to it. The next unlock homes it (TEST unlocks it where it stands); set the work zero again.</source>
        <translation>Die Steuerung ist von selbst neu gestartet, wie nach einem Spannungseinbruch oder einer elektrischen Störung: Ihre Position und der Werkstücknullpunkt sind verloren, und ihr wurde nichts mehr gesendet. Das nächste Entsperren fährt sie in die Referenzposition (TEST entsperrt sie dort, wo sie steht); setzen Sie den Werkstücknullpunkt neu.</translation>
    </message>
    <message>
        <source>The machine was homed, so the work zero from before the reset was not restored: set it again.</source>
        <translation>Die Maschine wurde referenziert, daher wurde der Werkstücknullpunkt von vor dem Zurücksetzen nicht wiederhergestellt: Setzen Sie ihn neu.</translation>
    </message>
    <message>
        <source>Homing takes longer than the machine&apos;s settings allow (%1 s): the controller has not ended its homing cycle. The machine may still be moving, so the link is kept. Wait for the homing to end, or press Stop (Cancel while unlocking) to reset the controller.</source>
        <translation>Die Referenzfahrt dauert länger, als die Einstellungen der Maschine erlauben (%1 s): Die Steuerung hat ihre Referenzfahrt nicht beendet. Die Maschine bewegt sich möglicherweise noch, daher bleibt die Verbindung bestehen. Warten Sie, bis die Referenzfahrt endet, oder drücken Sie Stopp (Abbrechen während des Entsperrens), um die Steuerung zurückzusetzen.</translation>
    </message>
    <message>
        <source>The connection to the controller was lost, so the work zero was not restored: set it again.</source>
        <translation>Die Verbindung zur Steuerung ist verloren gegangen, daher wurde der Werkstücknullpunkt nicht wiederhergestellt: Setzen Sie ihn neu.</translation>
    </message>
    <message>
        <source>The controller restarted by itself, as after a power dip or electrical noise: its position and work zero are lost, and nothing more was sent to it. Homing is disabled on it ($22=0): unlock it with TEST where it stands, and set the work zero again.</source>
        <translation>Die Steuerung ist von selbst neu gestartet, wie nach einem Spannungseinbruch oder einer elektrischen Störung: Ihre Position und der Werkstücknullpunkt sind verloren, und ihr wurde nichts mehr gesendet. Die Referenzfahrt ist an ihr ausgeschaltet ($22=0): Entsperren Sie sie mit TEST dort, wo sie steht, und setzen Sie den Werkstücknullpunkt neu.</translation>
    </message>
    <message>
        <source>Ending check mode resets the controller: its work zero (G92, the tool length offset, the coordinate system) was not restored. Set it again.</source>
        <translation>Das Beenden des Prüfmodus setzt die Steuerung zurück: Ihr Werkstücknullpunkt (G92, die Werkzeuglängenkorrektur, das Koordinatensystem) wurde nicht wiederhergestellt. Setzen Sie ihn neu.</translation>
    </message>
    <message>
        <source>The work zero could not be restored after the reset: a line that changes it had not been answered when the controller was reset. Set it again.</source>
        <translation>Der Werkstücknullpunkt konnte nach dem Zurücksetzen nicht wiederhergestellt werden: eine Zeile, die ihn ändert, war noch nicht beantwortet, als die Steuerung zurückgesetzt wurde. Setzen Sie ihn neu.</translation>
    </message>
    <message>
        <source>The work zero read back from the controller after the reset differed from the one before it, so it was undone: set it again.</source>
        <translation>Der nach dem Zurücksetzen von der Steuerung zurückgelesene Werkstücknullpunkt wich von dem vorherigen ab und wurde daher rückgängig gemacht: Setzen Sie ihn neu.</translation>
    </message>
    <message>
        <source>The controller refused its start-up line %1, which it runs after every reset and homing, so what the line sets does not hold: correct it or clear it ($N0= or $N1= on the console).</source>
        <translation>Die Steuerung hat ihre Startzeile %1 abgelehnt, die sie nach jedem Zurücksetzen und jeder Referenzfahrt ausführt; was die Zeile einstellt, gilt daher nicht: Korrigieren oder löschen Sie sie ($N0= oder $N1= in der Konsole).</translation>
    </message>
    <message>
        <source>The controller did not answer its reset: it may have lost its power or its link, and the machine may not have stopped. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>Die Steuerung hat auf ihr Zurücksetzen nicht geantwortet: Sie hat möglicherweise ihre Stromversorgung oder ihre Verbindung verloren, und die Maschine steht möglicherweise nicht still. Ihre Position ist nicht mehr bekannt: Setzen Sie nach dem nächsten Entsperren den Werkstücknullpunkt neu.</translation>
    </message>
    <message>
        <source>The homing was stopped: the controller was reset during its homing cycle (ALARM:%1), so the machine is not homed.</source>
        <translation>Die Referenzfahrt wurde gestoppt: Die Steuerung wurde während ihrer Referenzfahrt zurückgesetzt (ALARM:%1), daher ist die Maschine nicht referenziert.</translation>
    </message>
</context>
<context>
    <name>MachineSelector</name>
    <message>
        <source>USB/IP Selector</source>
        <translation>USB/IP-Auswahl</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
</context>
</TS>
