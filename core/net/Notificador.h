#pragma once
// The way the server gate shows a message without knowing about windows: the GUI layer sets a
// function at start; without one the message goes to the general log.

#include <functional>
#include <string>

#include "core/base/Tipos.h"

namespace qv::core {

using Notificador = std::function<void(TMensagem tipo, const std::string& mensagem, const std::string& detalhe)>;
// The alert balloon: a text, an optional path that a click opens, and the kind of outcome it tells
// (TmAviso a success or plain notice, TmAdvertencia a warning, TmErro a failure), which its icon shows.
using ExibidorBalao = std::function<void(TMensagem tipo, const std::string& mensagem, const std::string& path)>;

void SetNotificador(Notificador n);  // empty: back to the log
void Notifica(TMensagem tipo, const std::string& mensagem, const std::string& detalhe = {});
void SetExibidorBalao(ExibidorBalao e);
void ExibeBalao(const std::string& mensagem, const std::string& path, TMensagem tipo = TmAviso);

}  // namespace qv::core
