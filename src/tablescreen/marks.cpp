// The marks under the stake.
#include "tablescreen/marks.h"

#include "advisor/trainer.h"
#include "base/settings.h"
#include "sound/sound.h"

// Shows a mark for each of four settings while it is away from its usual value, finds the shown
// mark under a point, and moves that setting when pressed. All of it is worked out from settings
// at each call, so no state is kept here.
bool MarkShown(int mark)
{
    switch (mark) {
    case MARK_SOUND_OFF:
        return !settings.soundON;
    case MARK_TRAINER_ON:
        return settings.trainerON != 0;
    case MARK_SPEED:
        return settings.speed > 1;
    case MARK_VOLUME:
        return settings.volume < VOLUME_STEPS;
    default:
        return false;
    }
}

bool AnyMarkShown()
{
    for (int mark = 0; mark < MARK_COUNT; mark++)
        if (MarkShown(mark))
            return true;
    return false;
}

// The edges don't count: the speed mark, centred at 530 with a reach of 14, answers between 516
// and 544.
int MarkAt(float x, float y)
{
    for (int mark = 0; mark < MARK_COUNT; mark++)
        if (MarkShown(mark) && x > MARK_X[mark] - MARK_REACH && x < MARK_X[mark] + MARK_REACH && y > MARK_Y - MARK_REACH
            && y < MARK_Y + MARK_REACH)
            return mark;
    return -1;
}

void MarkPress(int mark)
{
    switch (mark) {
    case MARK_SOUND_OFF:
        SetSoundOn(1);
        break;
    case MARK_TRAINER_ON:
        ToggleTrainer();
        break;
    case MARK_SPEED:
        SetSetting(&Settings::speed, NextSpeedStep(settings.speed));
        break;
    case MARK_VOLUME:
        // MarkAt finds this mark only below VOLUME_STEPS, so a click's step ends at VOLUME_STEPS
        // at most.
        SetVolume(settings.volume + 1);
        break;
    default:
        break;
    }
}
