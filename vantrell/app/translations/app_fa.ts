<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>DialogSetShortcut</name>
    <message>
        <source>Gewünschte Taste drücken</source>
        <translation>کلید مورد نظر را فشار دهید</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>میان‌بر</translation>
    </message>
</context>
<context>
    <name>FormUserButtonEditUi</name>
    <message>
        <source>Anzeigen</source>
        <translation>نمایش</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>نام:</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>میان‌بر</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>جی‌کد</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Shortcut:</source>
        <translation>میان‌بر:</translation>
    </message>
</context>
<context>
    <name>FormUserButtonUi</name>
    <message>
        <source>Button Hinzufügen</source>
        <translation>افزودن دکمه</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>ERROR</source>
        <translation>خطا</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>تأیید</translation>
    </message>
    <message>
        <source>Drag the wizard with the left mouse button.</source>
        <translation>دستیار را با دکمهٔ چپ ماوس بکشید.</translation>
    </message>
    <message>
        <source>ALARM</source>
        <translation>هشدار</translation>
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
        <translation>جی‌کد</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>برد مدار</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>سه‌بعدی</translation>
    </message>
</context>
<context>
    <name>Interface</name>
    <message>
        <source>Store</source>
        <translation>فروشگاه</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>ورود</translation>
    </message>
    <message>
        <source>HOME</source>
        <translation>خانه</translation>
    </message>
    <message>
        <source>GCODE</source>
        <translation>جی‌کد</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>برد مدار</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>سه‌بعدی</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>شروع</translation>
    </message>
    <message>
        <source>Start or pause your mill job.</source>
        <translation>کار فرزکاری را شروع یا متوقف کنید.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>توقف</translation>
    </message>
    <message>
        <source>Emergency Stop - this is a software emergency stop which will stop your milling machine. You can resume after homing.</source>
        <translation>توقف اضطراری - این یک توقف اضطراری نرم‌افزاری است که دستگاه فرز را متوقف می‌کند. پس از بازگشت به مبدأ می‌توانید ادامه دهید.</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>فروشگاه</translation>
    </message>
    <message>
        <source>Buy milling tools, materials and accessories for your Tevu Vantrell KIT.</source>
        <translation>ابزار فرز، مواد و لوازم جانبی کیت Tevu Vantrell خود را بخرید.</translation>
    </message>
    <message>
        <source>Discover our Shop</source>
        <translation>فروشگاه ما را ببینید</translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation>آموزش‌ها</translation>
    </message>
    <message>
        <source>View the tutorials on our download page and learn more about milling parts on your Tevu Vantrell KIT.</source>
        <translation>آموزش‌ها را در صفحهٔ دانلود ما ببینید و دربارهٔ فرزکاری قطعات با کیت Tevu Vantrell بیشتر بیاموزید.</translation>
    </message>
    <message>
        <source>View our Tutorials</source>
        <translation>آموزش‌های ما را ببینید</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Release Notes&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html dir=&quot;rtl&quot;&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;تازه‌ها&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;We improved the following parts in the newest release:&lt;br/&gt;&lt;/p&gt;&lt;p&gt;Improved GCODE Module&lt;/p&gt;&lt;p&gt;Added Tool Change Capability&lt;/p&gt;&lt;p&gt;Improved Usability&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html dir=&quot;rtl&quot;&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;در تازه‌ترین نسخه این بخش‌ها را بهبود دادیم:&lt;br/&gt;&lt;/p&gt;&lt;p dir=&quot;rtl&quot;&gt;بهبود بخش جی‌کد&lt;/p&gt;&lt;p dir=&quot;rtl&quot;&gt;افزودن قابلیت تعویض ابزار&lt;/p&gt;&lt;p dir=&quot;rtl&quot;&gt;بهبود کاربری&lt;/p&gt;&lt;p dir=&quot;rtl&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>بازدید از وب‌سایت</translation>
    </message>
    <message>
        <source>The door of your Vantrell is open.

Please close the door before continuing. </source>
        <translation>درِ Vantrell شما باز است.

لطفاً پیش از ادامه، در را ببندید. </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Change the language to english.</source>
        <translation>تغییر زبان به انگلیسی.</translation>
    </message>
    <message>
        <source>Change the language to german.</source>
        <translation>تغییر زبان به آلمانی.</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>فارسی</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>خوش آمدید</translation>
    </message>
    <message>
        <source>To the Tevu Vantrell Software</source>
        <translation>به نرم‌افزار Tevu Vantrell</translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation>باز کردن قفل</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click here to unlock your milling machine and start milling. &lt;/p&gt;&lt;p&gt;Your Vantrell remembers the home position as long as it is connected to the PC.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html dir=&quot;rtl&quot;&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;برای باز کردن قفل دستگاه فرز و شروع فرزکاری اینجا کلیک کنید. &lt;/p&gt;&lt;p&gt;⁨Vantrell⁩ شما تا زمانی که به رایانه وصل است، موقعیت مبدأ را به خاطر می‌سپارد.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Use this button to calibrate your milling machine. The button starts a calibration sequence. Please make sure that all axes are free to move.</source>
        <translation>با این دکمه دستگاه فرز خود را کالیبره کنید. این دکمه یک روال کالیبراسیون را آغاز می‌کند. لطفاً مطمئن شوید که همهٔ محورها آزادانه حرکت می‌کنند.</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>باز کردن قفل</translation>
    </message>
    <message>
        <source>Calibrate manually</source>
        <translation>کالیبراسیون دستی</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Optionally you can manually calibrate your milling machine our test our software.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html dir=&quot;rtl&quot;&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;در صورت تمایل می‌توانید دستگاه فرز خود را به‌صورت دستی کالیبره کنید یا نرم‌افزار ما را آزمایش کنید.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Use test to preview our Vantrell Software or to change settings on your milling machine. You can view all features without having the milling machine. However machine specific buttons might not work without the milling machine connected.</source>
        <translation>با «آزمایش» نرم‌افزار Vantrell را پیش‌نمایش کنید یا تنظیمات دستگاه فرز را تغییر دهید. همهٔ امکانات بدون دستگاه قابل مشاهده‌اند، اما دکمه‌های مخصوص دستگاه ممکن است بدون اتصال دستگاه کار نکنند.</translation>
    </message>
    <message>
        <source>TEST</source>
        <translation>آزمایش</translation>
    </message>
    <message>
        <source>unlock in progress</source>
        <translation>در حال باز کردن قفل</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Sorry, I couldn&apos;t find your Vantrell

Please plugin or replug the USB cable</source>
        <translation>متأسفانه Vantrell شما پیدا نشد

لطفاً کابل USB را وصل کنید یا دوباره وصل کنید</translation>
    </message>
    <message>
        <source>The job was stopped and the controller was reset. Unlock to continue.</source>
        <translation>کار متوقف شد و کنترلر بازنشانی شد. برای ادامه، «باز کردن قفل» را بزنید.</translation>
    </message>
    <message>
        <source>The job was stopped, but the controller did not confirm that it stopped. Unlock to continue.</source>
        <translation>کار متوقف شد، اما کنترلر توقف را تأیید نکرد. برای ادامه، «باز کردن قفل» را بزنید.</translation>
    </message>
    <message>
        <source>The homing was stopped and the controller was reset. Unlock to continue.</source>
        <translation>به خانه بردن متوقف شد و کنترلر بازنشانی شد. برای ادامه، «باز کردن قفل» را بزنید.</translation>
    </message>
    <message>
        <source>Nothing was running: the controller was reset. Unlock to continue.</source>
        <translation>چیزی در حال اجرا نبود: کنترلر بازنشانی شد. برای ادامه، «باز کردن قفل» را بزنید.</translation>
    </message>
</context>
<context>
    <name>Mode_Base</name>
    <message>
        <source>Door open.</source>
        <translation>در باز است.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>شروع</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>مکث</translation>
    </message>
</context>
<context>
    <name>Mode_Gcode</name>
    <message>
        <source>WORK</source>
        <translation>قطعه‌کار</translation>
    </message>
    <message>
        <source>MACHINE</source>
        <translation>دستگاه</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>بازنشانی</translation>
    </message>
    <message>
        <source>Reset the work coordinates. This button sends a G92.1 command and resets your work coordinates.</source>
        <translation>بازنشانی مختصات قطعه‌کار. این دکمه فرمان G92.1 را می‌فرستد و مختصات قطعه‌کار را بازنشانی می‌کند.</translation>
    </message>
    <message>
        <source>Set X</source>
        <translation>تنظیم X</translation>
    </message>
    <message>
        <source>Set the X coordinate in work coordinates. This button sends a G92 command with your specified X coordinate.</source>
        <translation>تنظیم مختصات X در مختصات قطعه‌کار. این دکمه فرمان G92 را با مختصات X شما می‌فرستد.</translation>
    </message>
    <message>
        <source>Set Y</source>
        <translation>تنظیم Y</translation>
    </message>
    <message>
        <source>Set the Y coordinate in work coordinates. This button sends a G92 command with your specified Y coordinate.</source>
        <translation>تنظیم مختصات Y در مختصات قطعه‌کار. این دکمه فرمان G92 را با مختصات Y شما می‌فرستد.</translation>
    </message>
    <message>
        <source>Set Z</source>
        <translation>تنظیم Z</translation>
    </message>
    <message>
        <source>Set the Z coordinate in work coordinates. This button sends a G92 command with your specified Z coordinate.</source>
        <translation>تنظیم مختصات Z در مختصات قطعه‌کار. این دکمه فرمان G92 را با مختصات Z شما می‌فرستد.</translation>
    </message>
    <message>
        <source>Move &gt;</source>
        <translation>‫حرکت ←‬</translation>
    </message>
    <message>
        <source>Move your Vantrell with manual controls</source>
        <translation>⁨Vantrell⁩ را با کنترل دستی حرکت دهید</translation>
    </message>
    <message>
        <source>&lt; Return</source>
        <translation>‫→ بازگشت‬</translation>
    </message>
    <message>
        <source>Return to the GCODE input fields.</source>
        <translation>بازگشت به فیلدهای ورود جی‌کد.</translation>
    </message>
    <message>
        <source>Makros</source>
        <translation>ماکروها</translation>
    </message>
    <message>
        <source>Start macros saved in the settings tab.</source>
        <translation>ماکروهای ذخیره‌شده در تنظیمات را اجرا کنید.</translation>
    </message>
    <message>
        <source>Spindle</source>
        <translation>اسپیندل</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>روشن</translation>
    </message>
    <message>
        <source>Switch on your spindle</source>
        <translation>اسپیندل را روشن کنید</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>خاموش</translation>
    </message>
    <message>
        <source>Switch off your spindle</source>
        <translation>اسپیندل را خاموش کنید</translation>
    </message>
    <message>
        <source>Feed</source>
        <translation>پیشروی</translation>
    </message>
    <message>
        <source>Override your feedrate. Slow down by 10% per step.</source>
        <translation>تغییر سرعت پیشروی: هر گام ۱۰٪ کندتر.</translation>
    </message>
    <message>
        <source>Reset your feedrate to 100%</source>
        <translation>بازگرداندن سرعت پیشروی به ۱۰۰٪</translation>
    </message>
    <message>
        <source>Override your feedrate. Add 10% per step.</source>
        <translation>تغییر سرعت پیشروی: هر گام ۱۰٪ تندتر.</translation>
    </message>
    <message>
        <source>Open GCODE</source>
        <translation>باز کردن جی‌کد</translation>
    </message>
    <message>
        <source>Input custom GCODE. Check our tutorial for compatibility.</source>
        <translation>جی‌کد دلخواه را وارد کنید. برای سازگاری، آموزش ما را ببینید.</translation>
    </message>
    <message>
        <source>Input GCODE commands manually. Confirm by pressing Enter on your keyboard.</source>
        <translation>فرمان‌های جی‌کد را دستی وارد کنید و با کلید Enter تأیید کنید.</translation>
    </message>
    <message>
        <source>Input GCODE Commands</source>
        <translation>ورود فرمان‌های جی‌کد</translation>
    </message>
    <message>
        <source>Log of your manual commands.</source>
        <translation>گزارش فرمان‌های دستی شما.</translation>
    </message>
    <message>
        <source>Move the Vantrell into the direction by pressing the buttons.</source>
        <translation>با فشردن دکمه‌ها Vantrell را در آن جهت حرکت دهید.</translation>
    </message>
    <message>
        <source>Jog Keyboard Feed</source>
        <translation>پیشروی حرکت با صفحه‌کلید</translation>
    </message>
    <message>
        <source>You can control your Vantrell with your numeric keypad. The feed rate is adjusted with the + and - buttons on your numeric keypad.</source>
        <translation>می‌توانید Vantrell را با صفحه‌کلید عددی کنترل کنید. سرعت پیشروی با کلیدهای + و - صفحه‌کلید عددی تنظیم می‌شود.</translation>
    </message>
    <message>
        <source>Move your Vantrell in X and Y direction with the Joypad. Change the speed and the direction with the distance from the center.</source>
        <translation>⁨Vantrell⁩ را با جوی‌پد در جهت X و Y حرکت دهید. سرعت و جهت با فاصله از مرکز تغییر می‌کند.</translation>
    </message>
    <message>
        <source>Move your Vantrell in Z direction with the Joypad. Change the speed and the direction with the distance from the center.</source>
        <translation>⁨Vantrell⁩ را با جوی‌پد در جهت Z حرکت دهید. سرعت و جهت با فاصله از مرکز تغییر می‌کند.</translation>
    </message>
    <message>
        <source>Door open.</source>
        <translation>در باز است.</translation>
    </message>
    <message>
        <source>Please select a GCODE (.gcode, .ngc, .txt) file before starting.
You can load GCODE files by clicking the input GCODE Button.

Pleas note the Vantrell milling machine supports GRBL commands. You can read more about the supporte GCODE commands in the GRBL Wiki. </source>
        <translation>لطفاً پیش از شروع یک فایل جی‌کد (.gcode، .ngc، .txt) انتخاب کنید.
فایل‌های جی‌کد را با دکمهٔ باز کردن جی‌کد بارگذاری کنید.

توجه کنید که دستگاه فرز Vantrell از فرمان‌های GRBL پشتیبانی می‌کند. دربارهٔ فرمان‌های پشتیبانی‌شده در ویکی GRBL بیشتر بخوانید. </translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>فرزکاری</translation>
    </message>
    <message>
        <source>Milling process completed</source>
        <translation>فرزکاری به پایان رسید</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>باز کردن فایل</translation>
    </message>
    <message>
        <source>Gcode Files (*.gcode *.ngc *.txt *.nc);;All Files (*.*)</source>
        <translation>فایل‌های جی‌کد (*.gcode *.ngc *.txt *.nc);;همهٔ فایل‌ها (*.*)</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>خطای فایل</translation>
    </message>
    <message>
        <source>Set X Coordinate</source>
        <translation>تنظیم مختصات X</translation>
    </message>
    <message>
        <source>Enter X Coordinate relative to workpiece:</source>
        <translation>مختصات X نسبت به قطعه‌کار را وارد کنید:</translation>
    </message>
    <message>
        <source>Set Y Coordinate</source>
        <translation>تنظیم مختصات Y</translation>
    </message>
    <message>
        <source>Enter Y Coordinate relative to workpiece:</source>
        <translation>مختصات Y نسبت به قطعه‌کار را وارد کنید:</translation>
    </message>
    <message>
        <source>Set Z Coordinate</source>
        <translation>تنظیم مختصات Z</translation>
    </message>
    <message>
        <source>Enter Z Coordinate relative to workpiece:</source>
        <translation>مختصات Z نسبت به قطعه‌کار را وارد کنید:</translation>
    </message>
    <message>
        <source>Set Spindle Speed</source>
        <translation>تنظیم سرعت اسپیندل</translation>
    </message>
    <message>
        <source>Enter Spindle Speed:</source>
        <translation>سرعت اسپیندل را وارد کنید:</translation>
    </message>
    <message>
        <source>Line %1 is too long: %2 characters to send, at most 70 per line.</source>
        <translation>خط %1 بیش از حد طولانی است: %2 نویسه برای ارسال، حداکثر ۷۰ نویسه در هر خط.</translation>
    </message>
    <message>
        <source>This is not a G-code text file</source>
        <translation>این یک فایل متنی G-code نیست</translation>
    </message>
    <message>
        <source>Line %1 holds a control character.</source>
        <translation>خط %1 یک نویسهٔ کنترلی دارد.</translation>
    </message>
    <message>
        <source>The file holds no G-code</source>
        <translation>این فایل هیچ G-code ای ندارد</translation>
    </message>
    <message>
        <source>The machine is not connected</source>
        <translation>دستگاه وصل نیست</translation>
    </message>
    <message>
        <source>Not sent while the program runs: %1</source>
        <translation>ارسال نشد، چون برنامه در حال اجراست: %1</translation>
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
        <translation>فرستاده نشد، خط بیش از حد طولانی است: %1 نویسه برای ارسال، حداکثر ۷۰ نویسه در هر خط: %2</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>VersionChecker</name>
    <message>
        <source>Version:</source>
        <translation>نسخه:</translation>
    </message>
    <message>
        <source>1.9.2</source>
        <translation>1.9.2</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update Verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html dir=&quot;rtl&quot;&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;به‌روزرسانی تازه موجود است، نسخهٔ&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VersionCheckerWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html dir=&quot;rtl&quot;&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;به‌روزرسانی تازه موجود است، نسخهٔ&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>تأیید</translation>
    </message>
</context>
</TS>
