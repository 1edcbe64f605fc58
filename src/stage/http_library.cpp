/*
 * FindIn chains one JSQ_FIND_IN term for each listed function after true.
 */
#include "stage/http_library.h"

bool HttpLibrary::FindIn(SharedLibrary& library) { return true JSQ_HTTP_FUNCTIONS(JSQ_FIND_IN); }
