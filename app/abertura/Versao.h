#pragma once
// TVersao and TControle_Versao: the versions of the program and of its separately installed
// packages, as the version file in cloud storage and the packages' local files hold them (JSON).

#include "platform/text/Texto.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::app {

enum class TTipoVersao { Atual, Release, BetaRelease, NFSe, NFe, CTe, MDFe, Imagens };

struct TVersao {
  TTipoVersao Tipo = TTipoVersao::Atual;
  std::string Nome_Exe;             // installer file name under Atualizacao
  std::string Versao = "0.0.0.0";   // a.b.c.d
  std::string Caminho_Atualizador;  // storage key of the installer in the installer bucket
  std::string Sha256;               // hex SHA-256 of that installer, published beside it

  // The entry with its defaults (file name and storage key of its kind).
  static TVersao create(TTipoVersao tipo);
  // The defaults overwritten by the members present ("nome_Exe", "versao", "caminho_Atualizador",
  // "sha256"; names matched ignoring case, others ignored). A text that is not a JSON object, or a
  // "nome_Exe" that is not a bare file name (NomeSimples), raises AppError.
  static TVersao FromJsonString(TTipoVersao tipo, std::string_view json);
  std::string ToJsonString() const;

  // Every dot-separated part but the last, then the first character of the last (1.0.1.8 -> 1018).
  std::string versaoBase() const;
  // The last part padded on the right with "0" to four characters (8 -> 8000).
  std::string versaoFinal() const;

  // Removes a leftover installer of this entry from Atualizacao (a name that is not bare removes
  // nothing); raises
  // "Erro executar atualizações, feche todas as Janelas e tente novamente!" when it cannot.
  void Deleta_Executavel_Antigo() const;
};

// A file name alone, to be taken inside the update folder: not empty, no folder separator or drive,
// not "." nor "..", no control character. The version file comes from outside; a path there must
// never reach a file elsewhere.
bool NomeSimples(std::string_view nome);

// The four numbers of a version; a missing or unreadable part counts as 0.
std::array<std::int64_t, 4> PartesVersao(std::string_view versao);
// <0, 0 or >0 as a is older than, equal to or newer than b, part by part.
int ComparaVersoes(std::string_view a, std::string_view b);

struct TControle_Versao {
  std::optional<TVersao> versao_release;
  std::optional<TVersao> versao_MDFe;
  std::optional<TVersao> versao_CTe;
  std::optional<TVersao> versao_NFSe;
  std::optional<TVersao> versao_beta_release;
  std::optional<TVersao> versao_NFe;
  std::optional<TVersao> versao_atual;
  std::optional<TVersao> versao_Imagens;

  // nullopt for a JSON null; AppError for a text that is not a JSON object. Entries absent from
  // the object stay absent.
  static std::optional<TControle_Versao> FromJsonString(std::string_view json);
  std::string ToJsonString() const;
};

// Hex SHA-256 of the bytes, lower case.
using qv::text::Sha256Hex;

}  // namespace qv::app
