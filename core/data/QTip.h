#pragma once

// QTip: a running tip as the tips list and the tip view show it. Texts are absent
// until the store fills them from the device language's table.

#include "stage/Create.h"
#include "stage/Ref.h"

#include <optional>
#include <string>

class QTip : public stage::Ref {
    STAGE_CREATABLE
public:
    // The fixed first entry of the list, and the plan's own description.
    static constexpr int PrivacyPolicyId = -2;
    static constexpr int ProgramDetailsId = 87;

    static QTip* create() { return stage::create<QTip>(); }

    virtual int getId() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual int getQuoteId() const { return m_quoteId; }
    virtual void setQuoteId(int id) { m_quoteId = id; }
    virtual int getWeek() const { return m_week; }
    virtual void setWeek(int week) { m_week = week; }
    virtual int getDay() const { return m_day; }
    virtual void setDay(int day) { m_day = day; }
    virtual int getWorkoutId() const { return m_workoutId; }
    virtual void setWorkoutId(int id) { m_workoutId = id; }
    virtual const std::optional<std::string>& getHeader() const { return m_header; }
    virtual void setHeader(std::optional<std::string> text) { m_header = std::move(text); }
    virtual const std::optional<std::string>& getText() const { return m_text; }
    virtual void setText(std::optional<std::string> text) { m_text = std::move(text); }
    virtual const std::optional<std::string>& getQuote() const { return m_quote; }
    virtual void setQuote(std::optional<std::string> text) { m_quote = std::move(text); }

protected:
    QTip() = default;
    bool init() { return true; }

private:
    int m_id = 0;
    int m_quoteId = 0;
    int m_week = 0;
    int m_day = 0;
    int m_workoutId = 0;
    std::optional<std::string> m_header;
    std::optional<std::string> m_text;
    std::optional<std::string> m_quote;
};
