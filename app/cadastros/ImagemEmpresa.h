#pragma once
// The company's pictures kept in the files bucket (its logo, the consignment contract's signature):
// one way to check, send and fetch them for every window that keeps one.

#include <QImage>
#include <QString>

#include <string>

namespace qv::app {

// Sends the PNG `arquivo` under "<CNPJ>/Imagens/Logo/<32 hex>.<ext>". A picture above 512 pixels
// either way is refused with "Imagem maior do que o esperado, tamanho máximo 512x512," and its
// size (height x width); the upload's outcome is told ("Salva com sucesso" or "Erro ao gravar logo.
// Tente Novamente"). Returns the picture's public address after a good upload only, empty
// otherwise; `imagem` holds the picture read (null when unreadable or refused).
std::string EnviaImagemEmpresa(const QString& arquivo, const std::string& cnpj, QImage& imagem);

// The picture at a stored public address; null when the address is blank or nothing usable comes
// back (never a message: an unreachable picture just stays empty).
QImage BuscaImagemEmpresa(const std::string& endereco);

}  // namespace qv::app
