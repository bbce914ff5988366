// The version of Talmo, as the about box and `talmo --version` give it.
#pragma once

#define TALMO_VERSION "2.00"
