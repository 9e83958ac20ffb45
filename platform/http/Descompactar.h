#pragma once
// The compressed answers of web services are inflated by the text floor's helpers, which the cached
// files of the auxiliary tables share.
#include "platform/text/Descompactar.h"
