/*
 * Declares the call that receives a mapping's event as an int.
 */
#pragma once

void Show(int value);
