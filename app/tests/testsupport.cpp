// The test support compiled once, with the meta-object code of ProgramTest, for every test
// program to link.
#include "testsupport.h"
