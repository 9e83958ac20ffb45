/*
 * Declares the reader of a C string whose header LeitorFuzz.cpp includes.
 */
#pragma once
int Le(const char* texto);
