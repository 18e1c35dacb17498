#pragma once

/** The three plain-store keys under which one channel keeps its alert selection. */
struct AlertSelectionKeys {
    /** Nine JSON arrays of ticks, one per category. */
    const char *flags;
    /** Names of the alerts in the selected column. */
    const char *names;
    /** Event type names the channel sends; the channel configuration follows this key. */
    const char *fields;
    /** Whether the three writes are issued together (e-mail) or one after another (Telegram). */
    bool writeTogether;

    [[nodiscard]] static constexpr AlertSelectionKeys email()
    {
        return {"email_selected_alert_messages", "email_selected_alerts", "email_selected_fields", true};
    }
    [[nodiscard]] static constexpr AlertSelectionKeys telegram()
    {
        return {"telegram_selected_alert_messages", "telegram_selected_alerts", "telegram_selected_fields", false};
    }
};
