/*
 * Names the two sources the UPS can draw power from.
 */
#pragma once

enum class PowerSource { battery, powerGrid };
