#include "app/cadastros/ImagemEmpresa.h"

#include <QFileInfo>

#include <filesystem>

#include "core/base/API.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Configuracao.h"
#include "core/net/S3.h"

namespace qv::app {

using qv::core::TMensagem;
using qv::core::gui::API;

std::string EnviaImagemEmpresa(const QString& arquivo, const std::string& cnpj, QImage& imagem) {
  imagem = QImage(arquivo);
  if (imagem.isNull()) {
    API::Mensagem("Não foi possível ler a imagem escolhida.", TMensagem::TmErro);
    return {};
  }
  if (imagem.height() > 512 || imagem.width() > 512) {
    const QString texto = QStringLiteral("Imagem maior do que o esperado, tamanho máximo 512x512,\ntamanho da imagem %1x%2")
                              .arg(imagem.height())
                              .arg(imagem.width());
    imagem = QImage();
    API::Mensagem(texto.toStdString(), TMensagem::TmErro);
    return {};
  }
  const std::string uid = qv::core::API::TrocaCaracterEspecial(qv::core::API::RemoveMascara(qv::core::API::GeraUid()));
  const std::string chave = qv::core::API::RemoveMascara(cnpj) + "/Imagens/Logo/" + uid + "." +
                            QFileInfo(arquivo).suffix().toStdString();
  bool enviado = false;
  try {
    enviado = qv::core::TS3().Enviar(std::filesystem::path(arquivo.toStdString()), chave);
  } catch (const std::exception&) {
    enviado = false;
  }
  if (!enviado) {
    API::Mensagem("Erro ao gravar logo. Tente Novamente", TMensagem::TmErro);
    return {};
  }
  API::Mensagem("Salva com sucesso", TMensagem::TmAviso);
  std::string prefixo = qv::core::ConfiguracaoRedeAtual().s3UrlPublica;
  if (!prefixo.empty() && prefixo.back() != '/') prefixo += '/';
  return prefixo + chave;
}

QImage BuscaImagemEmpresa(const std::string& endereco) {
  QImage imagem;
  if (QString::fromStdString(endereco).trimmed().isEmpty()) return imagem;
  try {
    auto bytes = qv::core::TS3().Buscar(endereco);
    if (bytes && !bytes->empty())
      imagem.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
  } catch (const std::exception&) {
  }
  return imagem;
}

}  // namespace qv::app
