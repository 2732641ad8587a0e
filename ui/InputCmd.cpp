#include "ui/InputCmd.h"
