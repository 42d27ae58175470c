<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>DialogResetGRBL</name>
    <message>
        <source>Dialog</source>
        <translation>گفتگو</translation>
    </message>
    <message>
        <source>Standardeinstellungen</source>
        <translation>تنظیمات پیش‌فرض</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>نسخه:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>بازنشانی</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>The controller refused line %1 of the file, &quot;%2&quot;: %3
The lines after it were not sent, and the machine was reset. Its settings are read again when you unlock it.</source>
        <translation>کنترلر خط %1 فایل را نپذیرفت، &quot;%2&quot;: %3
خط‌های پس از آن فرستاده نشدند و دستگاه بازنشانی شد. تنظیمات آن هنگام باز کردن قفل دوباره خوانده می‌شوند.</translation>
    </message>
</context>
<context>
    <name>FormFluidNCSettingRow</name>
    <message>
        <source>invalid value</source>
        <translation>مقدار نامعتبر</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>خطا:</translation>
    </message>
</context>
<context>
    <name>FormFluidNCSettings</name>
    <message>
        <source>Speichern</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>بازنشانی</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Wifi</source>
        <translation>وای‌فای</translation>
    </message>
    <message>
        <source>Router SSID:</source>
        <translation>⁨SSID⁩ روتر:</translation>
    </message>
    <message>
        <source>Router SSID: &quot;%1&quot; was not sent. The controller takes &quot;?&quot;, &quot;!&quot;, &quot;~&quot; and letters beyond plain ASCII as real-time commands, so a network with such a name cannot be chosen here.</source>
        <translation>⁨SSID⁩ روتر: &quot;%1&quot; ارسال نشد. کنترلر &quot;?&quot; و &quot;!&quot; و &quot;~&quot; و حروف خارج از ASCII ساده را فرمان بی‌درنگ می‌داند، پس شبکه‌ای با چنین نامی را اینجا نمی‌توان انتخاب کرد.</translation>
    </message>
</context>
<context>
    <name>MachineDriverSettings</name>
    <message>
        <source>Fault</source>
        <translation>خطا</translation>
    </message>
    <message>
        <source>Press Check several times to get a valid result: the driver needs several reads to clear its internal storage.</source>
        <translation>برای گرفتن نتیجه معتبر چند بار «بررسی» را بزنید: درایور برای پاک کردن حافظه داخلی خود به چند بار خواندن نیاز دارد.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>بررسی</translation>
    </message>
    <message>
        <source>Fault register flag - Set as soon as any of the errors below is active.</source>
        <translation>پرچم ثبات خطا - به‌محض فعال شدن هر یک از خطاهای زیر روشن می‌شود.</translation>
    </message>
    <message>
        <source>Temperature - The driver is at or above its maximum temperature, usually because of high ambient heat or a defective driver.</source>
        <translation>دما - دمای درایور به حداکثر مجاز رسیده یا از آن گذشته است، معمولاً به دلیل گرمای زیاد محیط یا خرابی درایور.</translation>
    </message>
    <message>
        <source>Undervoltage - The device is not properly connected to its power supply. Check the mains power and the wiring of the emergency stop.</source>
        <translation>ولتاژ پایین - دستگاه به‌درستی به منبع تغذیه وصل نیست. برق شهری و سیم‌کشی توقف اضطراری را بررسی کنید.</translation>
    </message>
    <message>
        <source>Stall detected - Used to detect the end stops. It is cleared after one or two presses of Check.</source>
        <translation>توقف موتور تشخیص داده شد - برای تشخیص انتهای مسیر به کار می‌رود. پس از یک یا دو بار زدن «بررسی» پاک می‌شود.</translation>
    </message>
    <message>
        <source>Open load detected on phase B - The motor is not properly connected to the board. If the error follows unexpected behaviour of the machine, a cable or a connector may be defective.</source>
        <translation>بار باز در فاز B تشخیص داده شد - موتور به‌درستی به برد وصل نیست. اگر این خطا پس از رفتار غیرمنتظره دستگاه رخ دهد، ممکن است یک کابل یا کانکتور معیوب باشد.</translation>
    </message>
    <message>
        <source>Open load detected on phase A - The motor is not properly connected to the board. If the error follows unexpected behaviour of the machine, a cable or a connector may be defective.</source>
        <translation>بار باز در فاز A تشخیص داده شد - موتور به‌درستی به برد وصل نیست. اگر این خطا پس از رفتار غیرمنتظره دستگاه رخ دهد، ممکن است یک کابل یا کانکتور معیوب باشد.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BM output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>اضافه جریان در خروجی BM، سمت پایین تشخیص داده شد - اتصال کوتاه در کابل موتور، خود موتور یا درایور. سیم‌کشی را از نظر گرد و غبار یا خرابی بررسی کنید.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BM output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>اضافه جریان در خروجی BM، سمت بالا تشخیص داده شد - اتصال کوتاه در کابل موتور، خود موتور یا درایور. سیم‌کشی را از نظر گرد و غبار یا خرابی بررسی کنید.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BP output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>اضافه جریان در خروجی BP، سمت پایین تشخیص داده شد - اتصال کوتاه در کابل موتور، خود موتور یا درایور. سیم‌کشی را از نظر گرد و غبار یا خرابی بررسی کنید.</translation>
    </message>
    <message>
        <source>Overcurrent detected on BP output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>اضافه جریان در خروجی BP، سمت بالا تشخیص داده شد - اتصال کوتاه در کابل موتور، خود موتور یا درایور. سیم‌کشی را از نظر گرد و غبار یا خرابی بررسی کنید.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AM output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>اضافه جریان در خروجی AM، سمت پایین تشخیص داده شد - اتصال کوتاه در کابل موتور، خود موتور یا درایور. سیم‌کشی را از نظر گرد و غبار یا خرابی بررسی کنید.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AM output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>اضافه جریان در خروجی AM، سمت بالا تشخیص داده شد - اتصال کوتاه در کابل موتور، خود موتور یا درایور. سیم‌کشی را از نظر گرد و غبار یا خرابی بررسی کنید.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AP output low side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>اضافه جریان در خروجی AP، سمت پایین تشخیص داده شد - اتصال کوتاه در کابل موتور، خود موتور یا درایور. سیم‌کشی را از نظر گرد و غبار یا خرابی بررسی کنید.</translation>
    </message>
    <message>
        <source>Overcurrent detected on AP output high side - A short circuit in the motor cable, the motor or the driver. Check the wiring for dust or failures.</source>
        <translation>اضافه جریان در خروجی AP، سمت بالا تشخیص داده شد - اتصال کوتاه در کابل موتور، خود موتور یا درایور. سیم‌کشی را از نظر گرد و غبار یا خرابی بررسی کنید.</translation>
    </message>
    <message>
        <source>Stepper Motor Maximum Power</source>
        <translation>حداکثر توان موتور پله‌ای</translation>
    </message>
    <message>
        <source>25%</source>
        <translation>۲۵٪</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>۵۰٪</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>۷۵٪</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>۱۰۰٪</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Microstep Settings</source>
        <translation>تنظیمات ریزگام</translation>
    </message>
    <message>
        <source>Hide Microstep Settings</source>
        <translation>پنهان کردن تنظیمات ریزگام</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>آزمایش</translation>
    </message>
    <message>
        <source>Please do not change the phase table and the microstep settings: they directly affect the performance of the stepper drive.</source>
        <translation>لطفاً جدول فاز و تنظیمات ریزگام را تغییر ندهید: این‌ها مستقیماً بر عملکرد محرک پله‌ای اثر می‌گذارند.</translation>
    </message>
    <message>
        <source>Synchronous rectification</source>
        <translation>یکسوسازی همزمان</translation>
    </message>
    <message>
        <source>Diode recirculation</source>
        <translation>بازگردش از طریق دیود</translation>
    </message>
    <message>
        <source>Synchronous</source>
        <translation>همزمان</translation>
    </message>
    <message>
        <source>Microstep mode for external STEP input control</source>
        <translation>حالت ریزگام برای کنترل ورودی STEP خارجی</translation>
    </message>
    <message>
        <source>Full Step</source>
        <translation>گام کامل</translation>
    </message>
    <message>
        <source>Half Step</source>
        <translation>نیم‌گام</translation>
    </message>
    <message>
        <source>Quarter Step</source>
        <translation>یک‌چهارم گام</translation>
    </message>
    <message>
        <source>Sixteenth Step</source>
        <translation>یک‌شانزدهم گام</translation>
    </message>
    <message>
        <source>Fast decay time for mixed decay Assumes 4-MHz clock </source>
        <translation>زمان افت سریع برای افت ترکیبی، با فرض ساعت ۴ مگاهرتز</translation>
    </message>
    <message>
        <source>2 μs</source>
        <translation>۲ میکروثانیه</translation>
    </message>
    <message>
        <source>3 μs</source>
        <translation>۳ میکروثانیه</translation>
    </message>
    <message>
        <source>4 μs</source>
        <translation>۴ میکروثانیه</translation>
    </message>
    <message>
        <source>6 μs</source>
        <translation>۶ میکروثانیه</translation>
    </message>
    <message>
        <source>8 μs</source>
        <translation>۸ میکروثانیه</translation>
    </message>
    <message>
        <source>10 μs</source>
        <translation>۱۰ میکروثانیه</translation>
    </message>
    <message>
        <source>14 μs</source>
        <translation>۱۴ میکروثانیه</translation>
    </message>
    <message>
        <source>20 μs</source>
        <translation>۲۰ میکروثانیه</translation>
    </message>
    <message>
        <source>Blank Time Assumes 4-MHz clock</source>
        <translation>زمان بلنکینگ، با فرض ساعت ۴ مگاهرتز</translation>
    </message>
    <message>
        <source>1 μs</source>
        <translation>۱ میکروثانیه</translation>
    </message>
    <message>
        <source>1.5 μs</source>
        <translation>۱٫۵ میکروثانیه</translation>
    </message>
    <message>
        <source>2.5 μs</source>
        <translation>۲٫۵ میکروثانیه</translation>
    </message>
    <message>
        <source>3.5 μs</source>
        <translation>۳٫۵ میکروثانیه</translation>
    </message>
    <message>
        <source>Off time (only valid when PWM = Fixed off-time) Assumes 4-MHz clock</source>
        <translation>زمان خاموشی (فقط وقتی PWM = زمان خاموشی ثابت)، با فرض ساعت ۴ مگاهرتز</translation>
    </message>
    <message>
        <source>24 μs</source>
        <translation>۲۴ میکروثانیه</translation>
    </message>
    <message>
        <source>28 μs</source>
        <translation>۲۸ میکروثانیه</translation>
    </message>
    <message>
        <source>32 μs</source>
        <translation>۳۲ میکروثانیه</translation>
    </message>
    <message>
        <source>36 μs</source>
        <translation>۳۶ میکروثانیه</translation>
    </message>
    <message>
        <source>40 μs</source>
        <translation>۴۰ میکروثانیه</translation>
    </message>
    <message>
        <source>44 μs</source>
        <translation>۴۴ میکروثانیه</translation>
    </message>
    <message>
        <source>48 μs</source>
        <translation>۴۸ میکروثانیه</translation>
    </message>
    <message>
        <source>Frequency (only valid when PWM = Fixed frequency)  Assumes 4-MHz clock </source>
        <translation>فرکانس (فقط وقتی PWM = فرکانس ثابت)، با فرض ساعت ۴ مگاهرتز</translation>
    </message>
    <message>
        <source>24 μs / 41.7 kHz</source>
        <translation>۲۴ میکروثانیه / ۴۱٫۷ کیلوهرتز</translation>
    </message>
    <message>
        <source>32 μs / 31.3 kHz</source>
        <translation>۳۲ میکروثانیه / ۳۱٫۳ کیلوهرتز</translation>
    </message>
    <message>
        <source>40 μs / 25.0 kHz</source>
        <translation>۴۰ میکروثانیه / ۲۵٫۰ کیلوهرتز</translation>
    </message>
    <message>
        <source>46 μs / 21.7 kHz</source>
        <translation>۴۶ میکروثانیه / ۲۱٫۷ کیلوهرتز</translation>
    </message>
    <message>
        <source>52 μs / 19.2 kHz</source>
        <translation>۵۲ میکروثانیه / ۱۹٫۲ کیلوهرتز</translation>
    </message>
    <message>
        <source>56 μs / 17.9 kHz</source>
        <translation>۵۶ میکروثانیه / ۱۷٫۹ کیلوهرتز</translation>
    </message>
    <message>
        <source>60 μs / 16.7 kHz</source>
        <translation>۶۰ میکروثانیه / ۱۶٫۷ کیلوهرتز</translation>
    </message>
    <message>
        <source>64 μs / 15.6 kHz</source>
        <translation>۶۴ میکروثانیه / ۱۵٫۶ کیلوهرتز</translation>
    </message>
    <message>
        <source>PWM configuration</source>
        <translation>پیکربندی PWM</translation>
    </message>
    <message>
        <source>Fixed off-time</source>
        <translation>زمان خاموشی ثابت</translation>
    </message>
    <message>
        <source>Fixed frequency</source>
        <translation>فرکانس ثابت</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>اجرا</translation>
    </message>
    <message>
        <source>Phase current enable OR with ENABLE pin</source>
        <translation>فعال‌سازی جریان فاز، OR با پایه ENABLE</translation>
    </message>
    <message>
        <source>Output bridges disabled if ENABLE
pin = 0</source>
        <translation>پل‌های خروجی غیرفعال اگر پایه
ENABLE = ۰</translation>
    </message>
    <message>
        <source>Output bridges enabled</source>
        <translation>پل‌های خروجی فعال</translation>
    </message>
    <message>
        <source>Open load current threshold as a percentage of maximum current defined by ISMAX and % Config0 Current</source>
        <translation>آستانه جریان بار باز به‌صورت درصدی از حداکثر جریان تعیین‌شده با ISMAX و درصد جریان Config0</translation>
    </message>
    <message>
        <source>20%</source>
        <translation>۲۰٪</translation>
    </message>
    <message>
        <source>30%</source>
        <translation>۳۰٪</translation>
    </message>
    <message>
        <source>40%</source>
        <translation>۴۰٪</translation>
    </message>
    <message>
        <source>Selects slow decay and brake recirculation path</source>
        <translation>مسیر افت آهسته و بازگردش ترمز را انتخاب می‌کند</translation>
    </message>
    <message>
        <source> High side</source>
        <translation>سمت بالا</translation>
    </message>
    <message>
        <source>Low side</source>
        <translation>سمت پایین</translation>
    </message>
    <message>
        <source>Slew rate control</source>
        <translation>کنترل نرخ تغییر</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>غیرفعال</translation>
    </message>
    <message>
        <source> Enable</source>
        <translation>فعال</translation>
    </message>
    <message>
        <source>Brake enable</source>
        <translation>فعال‌سازی ترمز</translation>
    </message>
    <message>
        <source>Normal operation</source>
        <translation>کار عادی</translation>
    </message>
    <message>
        <source>Brake active</source>
        <translation>ترمز فعال</translation>
    </message>
    <message>
        <source>Decay mode selection</source>
        <translation>انتخاب حالت افت</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>آهسته</translation>
    </message>
    <message>
        <source> Mixed—PFD fixed</source>
        <translation>ترکیبی—PFD ثابت</translation>
    </message>
    <message>
        <source>Mixed—PFD auto</source>
        <translation>ترکیبی—PFD خودکار</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>سریع</translation>
    </message>
    <message>
        <source>Endstop Sensing Sensitivity</source>
        <translation>حساسیت تشخیص انتهای مسیر</translation>
    </message>
    <message>
        <source>Selects clock source</source>
        <translation>منبع ساعت را انتخاب می‌کند</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>داخلی</translation>
    </message>
    <message>
        <source>External</source>
        <translation>خارجی</translation>
    </message>
    <message>
        <source>Overcurrent fault delay Assumes 4-MHz clock</source>
        <translation>تأخیر خطای اضافه جریان، با فرض ساعت ۴ مگاهرتز</translation>
    </message>
    <message>
        <source>0.5 μs</source>
        <translation>۰٫۵ میکروثانیه</translation>
    </message>
    <message>
        <source>Selects signal routed to DIAG output</source>
        <translation>سیگنال خروجی DIAG را انتخاب می‌کند</translation>
    </message>
    <message>
        <source> Fault–low true</source>
        <translation>خطا – فعال در سطح پایین</translation>
    </message>
    <message>
        <source>ST–low true</source>
        <translation>ST – فعال در سطح پایین</translation>
    </message>
    <message>
        <source>PWM-on, Phase A</source>
        <translation>PWM روشن، فاز A</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>دما</translation>
    </message>
    <message>
        <source>Overtemperature Shutdown</source>
        <translation>خاموشی به دلیل دمای بیش از حد</translation>
    </message>
    <message>
        <source>Hot Warning</source>
        <translation>هشدار: داغ</translation>
    </message>
    <message>
        <source>Cold Warning</source>
        <translation>هشدار: سرد</translation>
    </message>
</context>
<context>
    <name>Machine_Settings</name>
    <message>
        <source>Info</source>
        <translation>اطلاعات</translation>
    </message>
    <message>
        <source>GRBL</source>
        <translation>GRBL</translation>
    </message>
    <message>
        <source>Please reset your board to the recommended standard settings, so that it fits your machine.</source>
        <translation>لطفاً برد خود را به تنظیمات استاندارد پیشنهادی بازنشانی کنید تا با دستگاه شما سازگار باشد.</translation>
    </message>
    <message>
        <source>Reset Board Settings to to Vantrell KIT Standard</source>
        <translation>بازنشانی تنظیمات برد به استاندارد کیت Vantrell</translation>
    </message>
    <message>
        <source>Your board comes with settings made for your machine. If the machine behaves oddly after settings were changed, reset the board with the button above to the standard settings of the Vantrell kit.</source>
        <translation>برد شما با تنظیماتی مخصوص دستگاه شما عرضه می‌شود. اگر پس از تغییر تنظیمات، دستگاه رفتار غیرعادی داشت، برد را با دکمهٔ بالا به تنظیمات استاندارد کیت Vantrell بازنشانی کنید.</translation>
    </message>
    <message>
        <source>FluidNC</source>
        <translation>FluidNC</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>جی‌کد</translation>
    </message>
    <message>
        <source>Makros</source>
        <translation>ماکروها</translation>
    </message>
    <message>
        <source>Motor Driver</source>
        <translation>درایور موتور</translation>
    </message>
    <message>
        <source>Power supply 48V:</source>
        <translation>منبع تغذیه ۴۸ ولت:</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>نامشخص</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>بررسی</translation>
    </message>
    <message>
        <source>These settings are pre-configured for your machine. Please do not change them without the help of the Vantrell Support Team.</source>
        <translation>این تنظیمات برای دستگاه شما از پیش پیکربندی شده‌اند. لطفاً بدون کمک تیم پشتیبانی Vantrell آن‌ها را تغییر ندهید.</translation>
    </message>
    <message>
        <source>Enables the advanced settings of the electronic board: the configuration of the stepper drivers and the detection of board and machine failures.</source>
        <translation>تنظیمات پیشرفته برد الکترونیکی را فعال می‌کند: پیکربندی درایورهای موتور پله‌ای و تشخیص خطاهای برد و دستگاه.</translation>
    </message>
    <message>
        <source>Enable  Advanced Settings</source>
        <translation>فعال‌سازی تنظیمات پیشرفته</translation>
    </message>
    <message>
        <source>Advanced Electronic Board Settings</source>
        <translation>تنظیمات پیشرفته برد الکترونیکی</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>نسخه فریم‌ور:</translation>
    </message>
    <message>
        <source>Only change the Driver Configs if you know what you do.</source>
        <translation>پیکربندی درایورها را فقط در صورتی تغییر دهید که می‌دانید چه می‌کنید.</translation>
    </message>
    <message>
        <source>Driver X</source>
        <translation>درایور X</translation>
    </message>
    <message>
        <source>Driver Y</source>
        <translation>درایور Y</translation>
    </message>
    <message>
        <source>Driver Z</source>
        <translation>درایور Z</translation>
    </message>
    <message>
        <source>Worktable</source>
        <translation>میز کار</translation>
    </message>
    <message>
        <source>Define the Size of the Worktable</source>
        <translation>اندازهٔ میز کار را تعیین کنید</translation>
    </message>
    <message>
        <source>Change the size of your virtual worktable. Please adjust the work table to your milling machine as the software uses it for the software based boundaries and rendering your parts.</source>
        <translation>اندازهٔ میز کار مجازی خود را تغییر دهید. لطفاً میز کار را با دستگاه فرز خود هماهنگ کنید، زیرا نرم‌افزار از آن برای مرزهای حرکت و نمایش قطعه‌های شما استفاده می‌کند.</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>میلی‌متر</translation>
    </message>
    <message>
        <source>Worktable Size in X</source>
        <translation>اندازهٔ میز در X</translation>
    </message>
    <message>
        <source>Worktable Size in Y</source>
        <translation>اندازهٔ میز در Y</translation>
    </message>
    <message>
        <source>Define the Gridsize of the Worktable</source>
        <translation>فاصلهٔ شبکهٔ میز کار را تعیین کنید</translation>
    </message>
    <message>
        <source>Changes the gridsize of your worktable. 10 or 50 mm are useful settings.</source>
        <translation>فاصلهٔ شبکهٔ میز کار را تغییر می‌دهد. ۱۰ یا ۵۰ میلی‌متر مقدارهای مناسبی هستند.</translation>
    </message>
    <message>
        <source>Gridsize in X-Direction</source>
        <translation>فاصلهٔ شبکه در راستای X</translation>
    </message>
    <message>
        <source>Gridsize in Y-Direction</source>
        <translation>فاصلهٔ شبکه در راستای Y</translation>
    </message>
    <message>
        <source>Step Pulse</source>
        <translation>پالس گام</translation>
    </message>
    <message>
        <source>microseconds</source>
        <translation>میکروثانیه</translation>
    </message>
    <message>
        <source>Step Idle delay</source>
        <translation>تأخیر بیکاری گام</translation>
    </message>
    <message>
        <source>milliseconds</source>
        <translation>میلی‌ثانیه</translation>
    </message>
    <message>
        <source>Step Port invert</source>
        <translation>وارونه‌سازی درگاه گام</translation>
    </message>
    <message>
        <source>mask</source>
        <translation>ماسک</translation>
    </message>
    <message>
        <source>Direction Port invert</source>
        <translation>وارونه‌سازی درگاه جهت</translation>
    </message>
    <message>
        <source>Step Enable invert</source>
        <translation>وارونه‌سازی فعال‌ساز گام</translation>
    </message>
    <message>
        <source>boolean</source>
        <translation>بله/خیر</translation>
    </message>
    <message>
        <source>Limit Pins invert</source>
        <translation>وارونه‌سازی پایه‌های حد</translation>
    </message>
    <message>
        <source>Probe Pin invert</source>
        <translation>وارونه‌سازی پایهٔ پراب</translation>
    </message>
    <message>
        <source>Status report</source>
        <translation>گزارش وضعیت</translation>
    </message>
    <message>
        <source>Junction deviation</source>
        <translation>انحراف اتصال</translation>
    </message>
    <message>
        <source>Arc tolerance</source>
        <translation>رواداری کمان</translation>
    </message>
    <message>
        <source>Report inches</source>
        <translation>گزارش به اینچ</translation>
    </message>
    <message>
        <source>Soft limits</source>
        <translation>حدهای نرم‌افزاری</translation>
    </message>
    <message>
        <source>Hard limits</source>
        <translation>حدهای سخت‌افزاری</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>خانه‌یابی</translation>
    </message>
    <message>
        <source>Homing cycle</source>
        <translation>چرخهٔ خانه‌یابی</translation>
    </message>
    <message>
        <source>Homing dir invert</source>
        <translation>وارونه‌سازی جهت خانه‌یابی</translation>
    </message>
    <message>
        <source>Homing feed</source>
        <translation>پیشروی خانه‌یابی</translation>
    </message>
    <message>
        <source>mm/min</source>
        <translation>میلی‌متر بر دقیقه</translation>
    </message>
    <message>
        <source>Homing seek</source>
        <translation>سرعت جست‌وجوی خانه‌یابی</translation>
    </message>
    <message>
        <source>Homing debounce</source>
        <translation>زمان حذف لرزش خانه‌یابی</translation>
    </message>
    <message>
        <source>Homing pull-off</source>
        <translation>فاصلهٔ بازگشت پس از خانه‌یابی</translation>
    </message>
    <message>
        <source>Spindle</source>
        <translation>اسپیندل</translation>
    </message>
    <message>
        <source>Max spindle speed</source>
        <translation>بیشینهٔ سرعت اسپیندل</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>دور در دقیقه</translation>
    </message>
    <message>
        <source>Min spindle speed</source>
        <translation>کمینهٔ سرعت اسپیندل</translation>
    </message>
    <message>
        <source>Laser mode</source>
        <translation>حالت لیزر</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>گام‌ها</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>steps/mm</source>
        <translation>گام بر میلی‌متر</translation>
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
        <translation>سرعت پیشروی</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>شتاب</translation>
    </message>
    <message>
        <source>mm/sec^2</source>
        <translation>میلی‌متر بر مجذور ثانیه</translation>
    </message>
    <message>
        <source>Maximum Travel</source>
        <translation>بیشینهٔ کورس حرکت</translation>
    </message>
    <message>
        <source>GRBL is currently set to report inches!

Please change your Vantrell settings back to standard in the settings tab. Alternatively set $13=0 (current value 1)!</source>
        <translation>⁨GRBL⁩ اکنون مقدارها را به اینچ گزارش می‌کند!

لطفاً تنظیمات Vantrell را در زبانهٔ تنظیمات به حالت استاندارد برگردانید. یا ‎$13=0‎ را تنظیم کنید (مقدار کنونی ۱)!</translation>
    </message>
    <message>
        <source>GRBL is currently not sending status reports!

Please change your Vantrell settings back to standard in the settings tab. Alternatively set  $10=1 to work (current value %1)</source>
        <translation>⁨GRBL⁩ اکنون گزارش وضعیت نمی‌فرستد!

لطفاً تنظیمات Vantrell را در زبانهٔ تنظیمات به حالت استاندارد برگردانید. یا برای کار کردن ‎$10=1‎ را تنظیم کنید (مقدار کنونی %1)</translation>
    </message>
    <message>
        <source>Not sent: enter a number without sign, such as 1500 or 0.01.</source>
        <translation>فرستاده نشد: عددی بدون علامت وارد کنید، مانند 1500 یا 0.01.</translation>
    </message>
    <message>
        <source>Not sent: the machine is busy. Change settings while it is idle.</source>
        <translation>فرستاده نشد: دستگاه مشغول است. تنظیمات را هنگامی تغییر دهید که دستگاه بیکار است.</translation>
    </message>
</context>
<context>
    <name>MaschineDriverSettingTMC2590</name>
    <message>
        <source>Check Driver</source>
        <translation>بررسی درایور</translation>
    </message>
    <message>
        <source>UNDEFINED</source>
        <translation>نامشخص</translation>
    </message>
    <message>
        <source>Standstill
indicator</source>
        <translation>نشانگر
توقف</translation>
    </message>
    <message>
        <source>0: the motor moves
1: no STEP pulse for 2^20 clock cycles</source>
        <translation>۰: موتور در حرکت است
۱: هیچ پالس STEP در ۲^۲۰ چرخه ساعت</translation>
    </message>
    <message>
        <source>Open load
indicator B</source>
        <translation>نشانگر بار
باز B</translation>
    </message>
    <message>
        <source>0: coil B is connected
1: no chopper event on coil B for several cycles (open load)</source>
        <translation>۰: سیم‌پیچ B وصل است
۱: در چند چرخه هیچ رویداد چاپر روی سیم‌پیچ B نبوده است (بار باز)</translation>
    </message>
    <message>
        <source>Open load
indicator A</source>
        <translation>نشانگر بار
باز A</translation>
    </message>
    <message>
        <source>Short detection
status B</source>
        <translation>وضعیت تشخیص
اتصال کوتاه B</translation>
    </message>
    <message>
        <source>0: no short
1: short to GND or VS on coil B; the driver is switched off</source>
        <translation>۰: بدون اتصال کوتاه
۱: اتصال کوتاه به GND یا VS روی سیم‌پیچ B؛ درایور خاموش شده است</translation>
    </message>
    <message>
        <source>Short detection
status A</source>
        <translation>وضعیت تشخیص
اتصال کوتاه A</translation>
    </message>
    <message>
        <source>Overtemp.
warning</source>
        <translation>هشدار
دمای زیاد</translation>
    </message>
    <message>
        <source>0: temperature normal
1: the warning threshold is exceeded</source>
        <translation>۰: دما عادی است
۱: از آستانه هشدار گذشته است</translation>
    </message>
    <message>
        <source>Overtemp.
shutdown</source>
        <translation>خاموشی
دمای زیاد</translation>
    </message>
    <message>
        <source>0: temperature normal
1: the driver was switched off by overtemperature</source>
        <translation>۰: دما عادی است
۱: درایور به دلیل دمای زیاد خاموش شد</translation>
    </message>
    <message>
        <source>StallGuard2
status</source>
        <translation>وضعیت
StallGuard2</translation>
    </message>
    <message>
        <source>0: no stall
1: StallGuard2 reports a stall (load at its limit)</source>
        <translation>۰: بدون توقف
۱: StallGuard2 توقف موتور را گزارش می‌کند (بار در حد نهایی)</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>بار</translation>
    </message>
    <message>
        <source>0...High Load     1024....min load</source>
        <translation>۰...بار زیاد     ۱۰۲۴....کمترین بار</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>بررسی</translation>
    </message>
    <message>
        <source>Enable STEP
interpolation</source>
        <translation>فعال‌سازی
درون‌یابی STEP</translation>
    </message>
    <message>
        <source>%0: off
%1: 16 microsteps interpolated to 256</source>
        <translation>%0: خاموش
%1: درون‌یابی ۱۶ ریزگام به ۲۵۶</translation>
    </message>
    <message>
        <source>Enable double
edge STEP pulses</source>
        <translation>فعال‌سازی پالس STEP
روی هر دو لبه</translation>
    </message>
    <message>
        <source>%0: the rising edge makes a step
%1: both edges make a step</source>
        <translation>%0: لبه بالارونده یک گام می‌سازد
%1: هر دو لبه یک گام می‌سازند</translation>
    </message>
    <message>
        <source>Microstep
resolution for
STEP/DIR mode</source>
        <translation>تفکیک ریزگام
در حالت
STEP/DIR</translation>
    </message>
    <message>
        <source>Microsteps per 90°: %0000: 256, %0001: 128, %0010: 64, %0011: 32, %0100: 16, %0101: 8, %0110: 4, %0111: 2 (half step), %1000: 1 (full step)</source>
        <translation>ریزگام در هر ۹۰ درجه: %0000: ۲۵۶، %0001: ۱۲۸، %0010: ۶۴، %0011: ۳۲، %0100: ۱۶، %0101: ۸، %0110: ۴، %0111: ۲ (نیم‌گام)، %1000: ۱ (گام کامل)</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Chopper Control</source>
        <translation>کنترل چاپر</translation>
    </message>
    <message>
        <source>Blanking
time</source>
        <translation>زمان
بلنکینگ</translation>
    </message>
    <message>
        <source>Clock cycles: %00: 16, %01: 24, %10: 36, %11: 54</source>
        <translation>چرخه ساعت: %00: ۱۶، %01: ۲۴، %10: ۳۶، %11: ۵۴</translation>
    </message>
    <message>
        <source>Chopper
mode</source>
        <translation>حالت
چاپر</translation>
    </message>
    <message>
        <source>%0: SpreadCycle
%1: constant off time with fast decay</source>
        <translation>%0: SpreadCycle
%1: زمان خاموشی ثابت با افت سریع</translation>
    </message>
    <message>
        <source>Random
TOFF time</source>
        <translation>زمان TOFF
تصادفی</translation>
    </message>
    <message>
        <source>%0: fixed off time
%1: off time modulated at random</source>
        <translation>%0: زمان خاموشی ثابت
%1: زمان خاموشی به‌طور تصادفی مدوله می‌شود</translation>
    </message>
    <message>
        <source>Hysteresis
decrement interval
or Fast decay mode</source>
        <translation>بازه کاهش
پسماند یا
حالت افت سریع</translation>
    </message>
    <message>
        <source>CHM = 0: the hysteresis falls every %00: 16, %01: 32, %10: 48, %11: 64 clock cycles
CHM = 1: %x1 ends the fast decay by the timer only</source>
        <translation>CHM = 0: پسماند هر %00: ۱۶، %01: ۳۲، %10: ۴۸، %11: ۶۴ چرخه ساعت کم می‌شود
CHM = 1: ‏%x1 افت سریع را فقط با زمان‌سنج پایان می‌دهد</translation>
    </message>
    <message>
        <source>Hysteresis
end (low) value
or Sine wave
offset</source>
        <translation>مقدار پایانی
(پایین) پسماند
یا آفست
موج سینوسی</translation>
    </message>
    <message>
        <source>%0000 to %1111: -3 to 12, added to the hysteresis (CHM = 0) or to the sine wave (CHM = 1)</source>
        <translation>%0000 تا %1111: ‎-۳ تا ۱۲، افزوده به پسماند (CHM = 0) یا به موج سینوسی (CHM = 1)</translation>
    </message>
    <message>
        <source>Hysteresis
start value or
Fast decay time
setting</source>
        <translation>مقدار شروع
پسماند یا
تنظیم زمان
افت سریع</translation>
    </message>
    <message>
        <source>CHM = 0: %000 to %111 add 1 to 8 to the hysteresis end
CHM = 1: fast decay time in steps of 32 clock cycles</source>
        <translation>CHM = 0: ‏%000 تا %111، ۱ تا ۸ به مقدار پایانی پسماند می‌افزایند
CHM = 1: زمان افت سریع در گام‌های ۳۲ چرخه ساعت</translation>
    </message>
    <message>
        <source>Off time/
MOSFET disable</source>
        <translation>زمان خاموشی/
غیرفعال‌سازی MOSFET</translation>
    </message>
    <message>
        <source>%0000: the driver is switched off
%0001 to %1111: off time of 12 + 32 × TOFF clock cycles</source>
        <translation>%0000: درایور خاموش است
%0001 تا %1111: زمان خاموشی برابر ۱۲ + ۳۲ × TOFF چرخه ساعت</translation>
    </message>
    <message>
        <source>CoolStep Control</source>
        <translation>کنترل CoolStep</translation>
    </message>
    <message>
        <source>Minimum
CoolStep
current</source>
        <translation>کمینه
جریان
CoolStep</translation>
    </message>
    <message>
        <source>%0: half of the current scale CS
%1: a quarter of CS</source>
        <translation>%0: نصف مقیاس جریان CS
%1: یک‌چهارم CS</translation>
    </message>
    <message>
        <source>Current
decrement
speed</source>
        <translation>سرعت
کاهش
جریان</translation>
    </message>
    <message>
        <source>StallGuard2 readings per decrement: %00: 32, %01: 8, %10: 2, %11: 1</source>
        <translation>تعداد خوانش StallGuard2 در هر کاهش: %00: ۳۲، %01: ۸، %10: ۲، %11: ۱</translation>
    </message>
    <message>
        <source>Upper CoolStep
threshold as an
offset from the
lower threshold</source>
        <translation>آستانه بالای
CoolStep به‌صورت
فاصله از
آستانه پایین</translation>
    </message>
    <message>
        <source>%0000 to %1111: the current falls above (SEMIN + SEMAX + 1) × 32</source>
        <translation>%0000 تا %1111: جریان بالاتر از (SEMIN + SEMAX + 1) × 32 کاهش می‌یابد</translation>
    </message>
    <message>
        <source>Current
increment
size</source>
        <translation>اندازه
افزایش
جریان</translation>
    </message>
    <message>
        <source>Current steps per increment: %00: 1, %01: 2, %10: 4, %11: 8</source>
        <translation>گام‌های جریان در هر افزایش: %00: ۱، %01: ۲، %10: ۴، %11: ۸</translation>
    </message>
    <message>
        <source>Lower CoolStep
threshold/
CoolStep disable</source>
        <translation>آستانه پایین
CoolStep/
غیرفعال‌سازی CoolStep</translation>
    </message>
    <message>
        <source>%0000: CoolStep off
%0001 to %1111: the current rises below SEMIN × 32</source>
        <translation>%0000: CoolStep خاموش
%0001 تا %1111: جریان زیر SEMIN × 32 افزایش می‌یابد</translation>
    </message>
    <message>
        <source>StallGuard2
filter enable</source>
        <translation>فعال‌سازی
فیلتر StallGuard2</translation>
    </message>
    <message>
        <source>%0: standard mode, fastest response
%1: filtered, one reading per four full steps</source>
        <translation>%0: حالت استاندارد، سریع‌ترین پاسخ
%1: فیلترشده، یک خوانش در هر چهار گام کامل</translation>
    </message>
    <message>
        <source>StallGuard2
threshold value</source>
        <translation>مقدار آستانه
StallGuard2</translation>
    </message>
    <message>
        <source>Seven bits in two&apos;s complement (-64 to 63): higher values make StallGuard2 less sensitive; %0000000 is the usual start</source>
        <translation>هفت بیت به‌صورت مکمل دو (‎-۶۴ تا ۶۳): مقدارهای بزرگ‌تر StallGuard2 را کم‌حساس‌تر می‌کنند؛ %0000000 نقطه شروع معمول است</translation>
    </message>
    <message>
        <source>Current scale
(scales digital
currents A and B)</source>
        <translation>مقیاس جریان
(جریان‌های دیجیتال
A و B را مقیاس می‌کند)</translation>
    </message>
    <message>
        <source>%00000 to %11111: 1/32 to 32/32 of the full current</source>
        <translation>%00000 تا %11111: ۱/۳۲ تا ۳۲/۳۲ جریان کامل</translation>
    </message>
    <message>
        <source>Driver Control</source>
        <translation>کنترل درایور</translation>
    </message>
    <message>
        <source>Slope
control,
high side</source>
        <translation>کنترل
شیب،
سمت بالا</translation>
    </message>
    <message>
        <source>%00: slowest to %11: fastest switching of the high side FETs (with SLP)</source>
        <translation>%00: کندترین تا %11: سریع‌ترین کلیدزنی FETهای سمت بالا (همراه SLP)</translation>
    </message>
    <message>
        <source>Slope
control,
low side</source>
        <translation>کنترل
شیب،
سمت پایین</translation>
    </message>
    <message>
        <source>%00: slowest to %11: fastest switching of the low side FETs (with SLP)</source>
        <translation>%00: کندترین تا %11: سریع‌ترین کلیدزنی FETهای سمت پایین (همراه SLP)</translation>
    </message>
    <message>
        <source>Slope control
MSB for high side
and low side</source>
        <translation>MSB کنترل شیب
برای سمت بالا
و سمت پایین</translation>
    </message>
    <message>
        <source>The most significant bit of SLPH and SLPL</source>
        <translation>پرارزش‌ترین بیت SLPH و SLPL</translation>
    </message>
    <message>
        <source>Short to GND
protection
disable</source>
        <translation>غیرفعال‌سازی
حفاظت اتصال
کوتاه به GND</translation>
    </message>
    <message>
        <source>%0: protection on
%1: protection off</source>
        <translation>%0: حفاظت روشن
%1: حفاظت خاموش</translation>
    </message>
    <message>
        <source>Short detection
delay for
high-side and
low-side FETs</source>
        <translation>تأخیر تشخیص
اتصال کوتاه
برای FETهای
سمت بالا و پایین</translation>
    </message>
    <message>
        <source>%00: shortest to %11: longest delay</source>
        <translation>%00: کوتاه‌ترین تا %11: طولانی‌ترین تأخیر</translation>
    </message>
    <message>
        <source>STEP/DIR
interface
disable</source>
        <translation>غیرفعال‌سازی
رابط
STEP/DIR</translation>
    </message>
    <message>
        <source>%0: STEP/DIR interface
%1: SPI interface</source>
        <translation>%0: رابط STEP/DIR
%1: رابط SPI</translation>
    </message>
    <message>
        <source>Sense resistor
voltage-based
current scaling</source>
        <translation>مقیاس‌بندی جریان
بر پایه ولتاژ
مقاومت حسگر</translation>
    </message>
    <message>
        <source>%0: full scale sense voltage
%1: reduced sense voltage, about half the current</source>
        <translation>%0: ولتاژ حسگر کامل
%1: ولتاژ حسگر کاهش‌یافته، حدود نصف جریان</translation>
    </message>
    <message>
        <source>Select value
for read out
(RD bits)</source>
        <translation>انتخاب مقدار
برای خواندن
(بیت‌های RD)</translation>
    </message>
    <message>
        <source>%00: microstep position, %01: StallGuard2 level, %10: StallGuard2 level and CoolStep current</source>
        <translation>%00: موقعیت ریزگام، %01: سطح StallGuard2، %10: سطح StallGuard2 و جریان CoolStep</translation>
    </message>
    <message>
        <source>Overtemperature
sensitivity</source>
        <translation>حساسیت
دمای زیاد</translation>
    </message>
    <message>
        <source>%0: standard threshold
%1: lower, more sensitive threshold</source>
        <translation>%0: آستانه استاندارد
%1: آستانه پایین‌تر و حساس‌تر</translation>
    </message>
    <message>
        <source>Short to GND
detection
sensitivity</source>
        <translation>حساسیت
تشخیص اتصال
کوتاه به GND</translation>
    </message>
    <message>
        <source>%0: low sensitivity
%1: high sensitivity</source>
        <translation>%0: حساسیت کم
%1: حساسیت زیاد</translation>
    </message>
    <message>
        <source>Enable Passive
fast decay / 5V
undervoltage
threshold</source>
        <translation>فعال‌سازی افت
سریع غیرفعال /
آستانه ولتاژ
پایین ۵ ولت</translation>
    </message>
    <message>
        <source>%0: off
%1: on</source>
        <translation>%0: خاموش
%1: روشن</translation>
    </message>
    <message>
        <source>Short to VS
protection / CLK
failsafe enable</source>
        <translation>فعال‌سازی حفاظت
اتصال کوتاه به VS /
ایمنی خرابی CLK</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطا</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>سالم</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Form</source>
        <translation>فرم</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>دستگاه</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>سه‌بعدی</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>برد مدار چاپی</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>انجام شد</translation>
    </message>
    <message>
        <source>Holz</source>
        <translation>چوب</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>تصویر</translation>
    </message>
    <message>
        <source>Beschreibung kann hier eingefügt werden</source>
        <translation>توضیحات را می‌توانید اینجا وارد کنید</translation>
    </message>
    <message>
        <source>Add Milling cutter</source>
        <translation>افزودن فرز</translation>
    </message>
    <message>
        <source>add new Material</source>
        <translation>افزودن ماده‌ی جدید</translation>
    </message>
    <message>
        <source>Material name:</source>
        <translation>نام ماده:</translation>
    </message>
    <message>
        <source>The material &quot;%1&quot; was not added: a material of this name exists already.</source>
        <translation>ماده‌ی «%1» افزوده نشد: ماده‌ای با این نام از پیش وجود دارد.</translation>
    </message>
    <message>
        <source>The material &quot;%1&quot; was not added: %2</source>
        <translation>ماده‌ی «%1» افزوده نشد: %2</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Diameter mm</source>
        <translation>قطر (mm)</translation>
    </message>
    <message>
        <source>Cutting Speed U/min</source>
        <translation>دور اسپیندل (دور در دقیقه)</translation>
    </message>
    <message>
        <source>Feedrate mm/min</source>
        <translation>سرعت پیشروی (mm/min)</translation>
    </message>
    <message>
        <source>Depth per pass mm</source>
        <translation>عمق هر گذر (mm)</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>افزودن</translation>
    </message>
    <message>
        <source>PCB Settings</source>
        <translation>تنظیمات برد</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>تنظیمات سه‌بعدی</translation>
    </message>
    <message>
        <source>Machine Settings</source>
        <translation>تنظیمات دستگاه</translation>
    </message>
</context>
</TS>
