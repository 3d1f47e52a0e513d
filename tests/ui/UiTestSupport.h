// Helpers shared by the window tests.
#pragma once
