<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>GRBL::STATES::CHILD::UnlockReset</name>
    <message>
        <source>No controller answers on %1.</source>
        <translation>هیچ کنترلری روی %1 پاسخ نمی‌دهد.</translation>
    </message>
</context>
<context>
    <name>GRBL::STATES::EXTRA::UpdateStatusState</name>
    <message>
        <source>The controller on %1 does not answer. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>کنترلر روی %1 پاسخ نمی‌دهد. موقعیت آن دیگر معلوم نیست: پس از باز کردن قفل بعدی، صفر قطعه‌کار را دوباره تنظیم کنید.</translation>
    </message>
</context>
<context>
    <name>GRBL::SendSerialFastEthernet</name>
    <message>
        <source>The network address %1 of the machine cannot be used.</source>
        <translation>نشانی شبکه‌ی %1 دستگاه قابل استفاده نیست.</translation>
    </message>
    <message>
        <source>The machine at %1 refused the connection.</source>
        <translation>دستگاه در %1 اتصال را رد کرد.</translation>
    </message>
    <message>
        <source>The machine at %1 was not found on the network.</source>
        <translation>دستگاه در %1 در شبکه پیدا نشد.</translation>
    </message>
    <message>
        <source>Connection to the machine lost (%1).</source>
        <translation>اتصال به دستگاه قطع شد (%1).</translation>
    </message>
</context>
<context>
    <name>GRBL::SenderSerialFast</name>
    <message>
        <source>The port %1 was not found. Please plug in or replug the USB cable of the machine.</source>
        <translation>درگاه %1 پیدا نشد. لطفاً کابل USB دستگاه را وصل کنید یا آن را جدا کرده و دوباره وصل کنید.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program, or this user may not open it.</source>
        <translation>درگاه %1 در اختیار برنامه‌ی دیگری است، یا این کاربر اجازه‌ی باز کردن آن را ندارد.</translation>
    </message>
    <message>
        <source>The port %1 could not be opened (%2).</source>
        <translation>درگاه %1 باز نشد (%2).</translation>
    </message>
    <message>
        <source>Connection to the machine lost (%1).</source>
        <translation>اتصال به دستگاه قطع شد (%1).</translation>
    </message>
</context>
<context>
    <name>GRBL::Status</name>
    <message>
        <source>The controller did not confirm the stop: the machine may not have stopped. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>کنترلر توقف را تأیید نکرد: ممکن است دستگاه متوقف نشده باشد. موقعیت آن دیگر معلوم نیست: پس از باز کردن قفل بعدی، صفر قطعه‌کار را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The machine position was not kept across the reset, so the work zero could not be restored: set it again.</source>
        <translation>موقعیت دستگاه پس از بازنشانی حفظ نشد، بنابراین صفر قطعه‌کار بازگردانده نشد: آن را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The work zero could not be restored after the reset: the controller had not reported it since it was last changed. Set it again.</source>
        <translation>صفر قطعه‌کار پس از بازنشانی بازگردانده نشد: کنترلر آن را از آخرین تغییرش گزارش نکرده بود. آن را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The controller restarted by itself, as after a power dip or electrical noise: its position and work zero are lost, and nothing more was sent to it. The next unlock homes it (TEST unlocks it where it stands); set the work zero again.</source>
        <translation>کنترلر خودبه‌خود دوباره راه‌اندازی شد، مانند پس از افت برق یا نویز الکتریکی: موقعیت آن و صفر قطعه‌کار از دست رفته‌اند و دیگر چیزی به آن فرستاده نشد. باز کردن قفل بعدی آن را به خانه می‌برد (TEST آن را همان‌جا که ایستاده باز می‌کند)؛ صفر قطعه‌کار را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The machine was homed, so the work zero from before the reset was not restored: set it again.</source>
        <translation>دستگاه به خانه برده شد، بنابراین صفر قطعه‌کار پیش از بازنشانی بازگردانده نشد: آن را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>Homing takes longer than the machine&apos;s settings allow (%1 s): the controller has not ended its homing cycle. The machine may still be moving, so the link is kept. Wait for the homing to end, or press Stop (Cancel while unlocking) to reset the controller.</source>
        <translation>رفتن به خانه بیش از آنچه تنظیمات دستگاه اجازه می‌دهد طول می‌کشد (%1 ثانیه): کنترلر چرخهٔ رفتن به خانه را تمام نکرده است. ممکن است دستگاه هنوز در حرکت باشد، پس اتصال حفظ می‌شود. منتظر پایان رفتن به خانه بمانید، یا برای بازنشانی کنترلر Stop (هنگام باز کردن قفل، Cancel) را بزنید.</translation>
    </message>
    <message>
        <source>The connection to the controller was lost, so the work zero was not restored: set it again.</source>
        <translation>اتصال به کنترلر قطع شد، بنابراین صفر قطعه‌کار بازگردانده نشد: آن را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The controller restarted by itself, as after a power dip or electrical noise: its position and work zero are lost, and nothing more was sent to it. Homing is disabled on it ($22=0): unlock it with TEST where it stands, and set the work zero again.</source>
        <translation>کنترلر خودبه‌خود دوباره راه‌اندازی شد، مانند پس از افت برق یا نویز الکتریکی: موقعیت آن و صفر قطعه‌کار از دست رفته‌اند و دیگر چیزی به آن فرستاده نشد. رفتن به خانه در آن غیرفعال است ($22=0): قفل آن را با TEST همان‌جا که ایستاده باز کنید و صفر قطعه‌کار را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>Ending check mode resets the controller: its work zero (G92, the tool length offset, the coordinate system) was not restored. Set it again.</source>
        <translation>پایان حالت بررسی کنترلر را بازنشانی می‌کند: صفر قطعه‌کار آن (G92، جبران طول ابزار، دستگاه مختصات) بازگردانده نشد. آن را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The work zero could not be restored after the reset: a line that changes it had not been answered when the controller was reset. Set it again.</source>
        <translation>صفر قطعه‌کار پس از بازنشانی بازگردانده نشد: خطی که آن را تغییر می‌دهد هنگام بازنشانی کنترلر هنوز پاسخ داده نشده بود. آن را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The work zero read back from the controller after the reset differed from the one before it, so it was undone: set it again.</source>
        <translation>صفر قطعه‌کاری که پس از بازنشانی از کنترلر بازخوانی شد با صفر پیش از آن فرق داشت، بنابراین لغو شد: آن را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The controller refused its start-up line %1, which it runs after every reset and homing, so what the line sets does not hold: correct it or clear it ($N0= or $N1= on the console).</source>
        <translation>کنترلر خط راه‌اندازی %1 را که پس از هر بازنشانی و هر خانه‌یابی اجرا می‌کند نپذیرفت، پس آنچه این خط تنظیم می‌کند برقرار نیست: آن را اصلاح یا پاک کنید ($N0= یا $N1= در کنسول).</translation>
    </message>
    <message>
        <source>The controller did not answer its reset: it may have lost its power or its link, and the machine may not have stopped. Its position is no longer known: after the next unlock, set the work zero again.</source>
        <translation>کنترلر به بازنشانی خود پاسخ نداد: ممکن است برق یا اتصال خود را از دست داده باشد و دستگاه ممکن است متوقف نشده باشد. موقعیت آن دیگر معلوم نیست: پس از باز کردن قفل بعدی، صفر قطعه‌کار را دوباره تنظیم کنید.</translation>
    </message>
    <message>
        <source>The homing was stopped: the controller was reset during its homing cycle (ALARM:%1), so the machine is not homed.</source>
        <translation>به خانه بردن متوقف شد: کنترلر در میانه چرخه به خانه بردن بازنشانی شد (ALARM:%1)، بنابراین دستگاه به خانه برده نشده است.</translation>
    </message>
</context>
<context>
    <name>MachineSelector</name>
    <message>
        <source>USB/IP Selector</source>
        <translation>انتخاب USB/IP</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>اترنت</translation>
    </message>
</context>
</TS>
