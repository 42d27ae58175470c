<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>GRBL::STATES::CHILD::UnlockReset</name>
    <message>
        <source>No controller answers on %1.</source>
        <translation>No controller answers on %1.</translation>
    </message>
</context>
<context>
    <name>GRBL::STATES::EXTRA::UpdateStatusState</name>
    <message>
        <source>The controller on %1 does not answer. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>The controller on %1 does not answer. Its position is no longer known: after the next unlock, set the work zero again.</translation>
    </message>
</context>
<context>
    <name>GRBL::SendSerialFastEthernet</name>
    <message>
        <source>The network address %1 of the machine cannot be used.</source>
        <translation>The network address %1 of the machine cannot be used.</translation>
    </message>
    <message>
        <source>The machine at %1 refused the connection.</source>
        <translation>The machine at %1 refused the connection.</translation>
    </message>
    <message>
        <source>The machine at %1 was not found on the network.</source>
        <translation>The machine at %1 was not found on the network.</translation>
    </message>
    <message>
        <source>Connection to the machine lost (%1).</source>
        <translation>Connection to the machine lost (%1).</translation>
    </message>
</context>
<context>
    <name>GRBL::SenderSerialFast</name>
    <message>
        <source>The port %1 was not found. Please plug in or replug the USB cable of the machine.</source>
        <translation>The port %1 was not found. Please plug in or replug the USB cable of the machine.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program, or this user may not open it.</source>
        <translation>The port %1 is in use by another program, or this user may not open it.</translation>
    </message>
    <message>
        <source>The port %1 could not be opened (%2).</source>
        <translation>The port %1 could not be opened (%2).</translation>
    </message>
    <message>
        <source>Connection to the machine lost (%1).</source>
        <translation>Connection to the machine lost (%1).</translation>
    </message>
</context>
<context>
    <name>GRBL::Status</name>
    <message>
        <source>The controller did not confirm the stop: the machine may not have stopped. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>The controller did not confirm the stop: the machine may not have stopped. Its position is no longer known: after the next unlock, set the work zero again.</translation>
    </message>
    <message>
        <source>The machine position was not kept across the reset, so the work zero could not be restored: set it again.</source>
        <translation>The machine position was not kept across the reset, so the work zero could not be restored: set it again.</translation>
    </message>
    <message>
        <source>The work zero could not be restored after the reset: the controller had not reported it since it was last changed. Set it again.</source>
        <translation>The work zero could not be restored after the reset: the controller had not reported it since it was last changed. Set it again.</translation>
    </message>
    <message>
        <source>The controller restarted by itself, as after a power dip or electrical noise: its position and work zero are lost, and nothing more was sent to it. The next unlock homes it (TEST unlocks it where it stands); set the work zero again.</source>
        <translation>The controller restarted by itself, as after a power dip or electrical noise: its position and work zero are lost, and nothing more was sent to it. The next unlock homes it (TEST unlocks it where it stands); set the work zero again.</translation>
    </message>
    <message>
        <source>The machine was homed, so the work zero from before the reset was not restored: set it again.</source>
        <translation>The machine was homed, so the work zero from before the reset was not restored: set it again.</translation>
    </message>
    <message>
        <source>Homing takes longer than the machine&apos;s settings allow (%1 s): the controller has not ended its homing cycle. The machine may still be moving, so the link is kept. Wait for the homing to end, or press Stop (Cancel while unlocking) to reset the controller.</source>
        <translation>Homing takes longer than the machine&apos;s settings allow (%1 s): the controller has not ended its homing cycle. The machine may still be moving, so the link is kept. Wait for the homing to end, or press Stop (Cancel while unlocking) to reset the controller.</translation>
    </message>
    <message>
        <source>The connection to the controller was lost, so the work zero was not restored: set it again.</source>
        <translation>The connection to the controller was lost, so the work zero was not restored: set it again.</translation>
    </message>
    <message>
        <source>The controller restarted by itself, as after a power dip or electrical noise: its position and work zero are lost, and nothing more was sent to it. Homing is disabled on it ($22=0): unlock it with TEST where it stands, and set the work zero again.</source>
        <translation>The controller restarted by itself, as after a power dip or electrical noise: its position and work zero are lost, and nothing more was sent to it. Homing is disabled on it ($22=0): unlock it with TEST where it stands, and set the work zero again.</translation>
    </message>
    <message>
        <source>Ending check mode resets the controller: its work zero (G92, the tool length offset, the coordinate system) was not restored. Set it again.</source>
        <translation>Ending check mode resets the controller: its work zero (G92, the tool length offset, the coordinate system) was not restored. Set it again.</translation>
    </message>
    <message>
        <source>The work zero could not be restored after the reset: a line that changes it had not been answered when the controller was reset. Set it again.</source>
        <translation>The work zero could not be restored after the reset: a line that changes it had not been answered when the controller was reset. Set it again.</translation>
    </message>
    <message>
        <source>The work zero read back from the controller after the reset differed from the one before it, so it was undone: set it again.</source>
        <translation>The work zero read back from the controller after the reset differed from the one before it, so it was undone: set it again.</translation>
    </message>
    <message>
        <source>The controller refused its start-up line %1, which it runs after every reset and homing, so what the line sets does not hold: correct it or clear it ($N0= or $N1= on the console).</source>
        <translation>The controller refused its start-up line %1, which it runs after every reset and homing, so what the line sets does not hold: correct it or clear it ($N0= or $N1= on the console).</translation>
    </message>
    <message>
        <source>The controller did not answer its reset: it may have lost its power or its link, and the machine may not have stopped. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>The controller did not answer its reset: it may have lost its power or its link, and the machine may not have stopped. Its position is no longer known: after the next unlock, set the work zero again.</translation>
    </message>
    <message>
        <source>The homing was stopped: the controller was reset during its homing cycle (ALARM:%1), so the machine is not homed.</source>
        <translation>The homing was stopped: the controller was reset during its homing cycle (ALARM:%1), so the machine is not homed.</translation>
    </message>
</context>
<context>
    <name>MachineSelector</name>
    <message>
        <source>USB/IP Selector</source>
        <translation>USB/IP Selector</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
</context>
</TS>
