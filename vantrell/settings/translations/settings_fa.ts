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
        <translation>SSID روتر:</translation>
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
</context>
</TS>
