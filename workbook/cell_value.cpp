#include "workbook/cell_value.h"
