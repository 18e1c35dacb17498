/*
 * Fills one fixed HTML layout with a title and a message for every e-mail sent.
 */
#include "email_html.h"

namespace {

// %1 title, %2 message. Widths shrink to the screen below 600 px; Outlook gets fixed table widths.
constexpr auto layout = R"html(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8" />
<meta name="viewport" content="width=device-width, initial-scale=1" />
<meta name="x-apple-disable-message-reformatting" />
<meta http-equiv="X-UA-Compatible" content="IE=edge" />
<meta name="format-detection" content="telephone=no" />
<title>Nova mensagem</title>
<!--[if gte mso 9]><xml><o:OfficeDocumentSettings><o:AllowPNG/><o:PixelsPerInch>96</o:PixelsPerInch></o:OfficeDocumentSettings></xml><![endif]-->
<!--[if mso]><style type="text/css">table, td { border-collapse: collapse; mso-table-lspace: 0pt; mso-table-rspace: 0pt; } body, td { font-family: Arial, Helvetica, sans-serif !important; }</style><![endif]-->
<style type="text/css">
body { margin: 0; padding: 0; -webkit-text-size-adjust: 100%; -ms-text-size-adjust: 100%; }
table { border-collapse: collapse; }
.hidden { display: none; max-height: 0; overflow: hidden; mso-hide: all; }
@media only screen and (max-width: 600px) {
  .container { width: 100% !important; }
  .pad { padding-left: 16px !important; padding-right: 16px !important; }
}
</style>
</head>
<body style="margin:0;padding:0;">
<table class="container" role="presentation" width="900" align="center" cellpadding="0" cellspacing="0" border="0" style="width:900px;margin:0 auto;font-family:Arial, Helvetica, sans-serif;">
<tr><td class="pad" align="left" style="background-color:#00B26B;padding:16px 24px;">
<div style="width:167px;height:33px;line-height:33px;font-size:24px;font-weight:bold;letter-spacing:4px;color:#ffffff;">VOLTARA</div>
</td></tr>
<tr><td class="pad" align="center" style="background-color:#141414;padding:32px 24px 8px 24px;font-size:20px;font-weight:bold;color:#ffffff;">%1</td></tr>
<tr><td class="pad" align="center" style="background-color:#141414;padding:8px 24px 32px 24px;font-size:16px;color:#ffffff;">%2</td></tr>
<tr><td class="hidden" style="background-color:#141414;display:none;"></td></tr>
<tr><td class="pad" align="right" style="background-color:#00B26B;padding:12px 24px;font-size:14px;font-weight:bold;color:#fdfcfc;">Voltara &#8212; monitoramento do seu nobreak</td></tr>
</table>
</body>
</html>
)html";

} // namespace

// The message and title parameters are in the reverse order of the placeholders: title fills %1
// and message fills %2. The multi-argument arg replaces both in a single pass, so a "%2" inside
// the title is not substituted again. The CSS "100%" has no digit after the percent sign, so it
// stays unchanged.
QString buildEmailHtml(const QString &message, const QString &title)
{
    // Values come from events; escaping keeps a stray "<" or "&" from breaking the layout.
    return QString::fromUtf8(layout).arg(title.toHtmlEscaped(), message.toHtmlEscaped());
}
