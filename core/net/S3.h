#pragma once
// TS3: the cloud object storage (S3 API, signed with AWS Signature V4). Each call uses the
// endpoint, credentials and buckets of the settings of that moment.

#include <filesystem>
#include <memory>
#include <string>

#include "core/net/Configuracao.h"

namespace qv::core {

// The bytes of a downloaded object; the caller owns it.
using TMemoryStream = std::string;

class TS3 {
 public:
  TS3();
  explicit TS3(ConfiguracaoRede cfg);

  // Object pKey of the installer bucket; any failure raises.
  std::unique_ptr<TMemoryStream> BaixarVersaoInstaladoresQuorvane(const std::string& pKey);
  // Stores the file, private, in the files bucket with its extension as metadata; "image/..." only
  // for ".jpeg", ".jpg" and ".png". A file that cannot be read or a transport failure raises;
  // a refusal of the service gives false.
  bool Enviar(const std::filesystem::path& pArquivo, const std::string& pKey);
  bool Enviar(const std::string& pTexto, const std::string& pKey, const std::string& pExtensao);
  // A key or a full public address of the files bucket. Empty when nothing is stored under the key;
  // other refusals of the service and transport failures raise.
  std::unique_ptr<TMemoryStream> Buscar(const std::string& pKeyOuUrl);
  // True when the service reports the object deleted; transport failures raise.
  bool Excluir(const std::string& pKey);

  // The key of a public address of the files bucket (the text itself when it is not one).
  std::string Chave(const std::string& pKeyOuUrl) const;

 private:
  struct Resultado;
  Resultado Executa(const std::string& metodo, const std::string& bucket, const std::string& key,
                    const std::string& corpo, const std::string& extensao);
  ConfiguracaoRede cfg_;
};

}  // namespace qv::core
