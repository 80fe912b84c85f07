// This project's own header of the same name as one of TAVRELcod's: the
// installed headers must never pick it up in place of their own.
#error "a TAVRELcod header included the consumer's conversion/display_code.h"
