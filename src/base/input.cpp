// The input state every screen reads.
#include "base/input.h"

int MouseClick = 0;
int MouseX = -100, MouseY = -100;
float Mousex = -100, Mousey = -100;
int mouseclick = 0;

Input input;

int DeriveClick(int MouseClickNow, int previous, bool pressed)
{
    // A press counts even when its release came in the same batch, or it followed a release of a held one.
    if (pressed)
        return 1;
    int c = previous;
    if (MouseClickNow == 0 && c == -1)
        c = 0;
    if (c == 1)
        c = -1;
    if (MouseClickNow == 1 && c == 0)
        c = 1;
    return c;
}

void DeriveFrameClick()
{
    mouseclick = DeriveClick(MouseClick, mouseclick, input.MousePressed != 0);
    Mousex = (float)(input.MousePressed ? input.pressX : MouseX);
    Mousey = (float)(input.MousePressed ? input.pressY : MouseY);
    input.MousePressed = 0;
}

void NextKeyPress()
{
    input.keypressed = 0;
    input.keyrepeat = 0;
    if (input.keyqueued == 0)
        return;
    input.keypressed = input.keyqueue[0] < 0 ? -input.keyqueue[0] : input.keyqueue[0];
    input.keyrepeat = input.keyqueue[0] < 0;
    input.keyqueued--;
    for (int n = 0; n < input.keyqueued; n++)
        input.keyqueue[n] = input.keyqueue[n + 1];
}
