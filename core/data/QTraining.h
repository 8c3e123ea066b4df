/*
 * Carries a plan day as plain values plus a reference-counted list of its stages. The setters
 * neither check ranges nor convert between one-based and zero-based numbers, so whoever fills the
 * object decides which counting applies. The numbers start at 0, which cannot be told apart from a
 * stored zero. The stage list starts null and the description absent, so a day can exist without
 * either.
 */
#pragma once

// QTraining: a plan day as read from the plan database. Week and day are one-based
// when read by id or by position, and stored (zero-based) in the tips lists.
//
//   QTraining* day = dao->getTraining(TrainingTypeVelora, 0);
//   if (day) title = fmt::format("Week {} Day {}", day->getWeek(), day->getDay());

#include "data/QTrainingExercise.h"
#include "stage/Array.h"
#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <optional>
#include <string>

class QTraining : public stage::Ref {
    STAGE_CREATABLE
public:
    static QTraining* create() { return stage::create<QTraining>(); }

    virtual int getId() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual int getWeek() const { return m_week; }
    virtual void setWeek(int week) { m_week = week; }
    virtual int getDay() const { return m_day; }
    virtual void setDay(int day) { m_day = day; }
    virtual int gettrainingType() const { return m_trainingType; }
    virtual void settrainingType(int type) { m_trainingType = type; }
    virtual int getTipId() const { return m_tipId; }
    virtual void setTipId(int id) { m_tipId = id; }
    virtual int getQuoteId() const { return m_quoteId; }
    virtual void setQuoteId(int id) { m_quoteId = id; }
    virtual int getAchievment() const { return m_achievment; }
    virtual void setAchievment(int achievment) { m_achievment = achievment; }
    virtual int getPosition() const { return m_position; }
    virtual void setPosition(int position) { m_position = position; }
    // Gives a borrowed pointer, null until setExersises has been given a list. The day holds the
    // reference, so a caller that needs the list after it is replaced, or after the day is gone,
    // must hold one of its own.
    virtual stage::Array<QTrainingExercise>* getExersises() const { return m_exersises.get(); }
    // Shares the given list rather than copying it: a stage added to it later appears in this day
    // too.
    virtual void setExersises(stage::Array<QTrainingExercise>* stages) { m_exersises = stages; }
    virtual const std::optional<std::string>& getDescription() const { return m_description; }
    virtual void setDescription(std::optional<std::string> text) { m_description = std::move(text); }

protected:
    QTraining() = default;
    bool init() { return true; }

private:
    int m_id = 0;
    int m_week = 0;
    int m_day = 0;
    int m_trainingType = 0;
    int m_tipId = 0;
    int m_quoteId = 0;
    int m_achievment = 0;
    int m_position = 0;
    stage::RefPtr<stage::Array<QTrainingExercise>> m_exersises;
    std::optional<std::string> m_description;
};
