#pragma once
// TPermissao: a user's stored grant of one (window, action) pair, and the class-level operations
// that build a permission dataset from the catalogue, overlay and save a user's grants and check a
// window name and action name against the session's permission dataset.

#include <cstdint>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::app {

class TPermissao : public qv::core::TClasseBase {
 public:
  TPermissao();

  // The fields of a permission dataset, texts `tamanhoTextos` characters wide; leaves it open and empty.
  // The default holds every text of the catalogue whole (the longest, a point-of-sale action name,
  // has 73 characters): a dataset refuses a longer text, and a refused entry would be left out.
  static constexpr int kTamanhoTextos = 100;
  static void CriaCamposPermissao(qv::data::DataSet& pDataSetPermissao, int tamanhoTextos = kTamanhoTextos);

  // Appends the whole catalogue for the user, every row refused ("2") and without a stored key.
  // An entry that the dataset refuses is left out; false only when the appending itself fails.
  static bool ControleForm(std::int64_t pUsuario, qv::data::DataSet& pDataSetPermissao);
  // Appends and posts one refused row; false, without a message, when the dataset refuses it.
  static bool CarregaForm(std::int64_t pUsuario, std::string_view pNomeModulo, std::string_view pCodigoForm,
                          std::string_view pDescricaoForm, std::string_view pNomeForm, std::string_view pCodigoAcao,
                          std::string_view pNomeAcao, qv::data::DataSet& pDataSetPermissao);
  // Overlays the user's stored grants on a dataset built by ControleForm. A query failure raises
  // "Erro verificar permissões do usuário".
  static void CarregaPermissao(std::int64_t pIdUsuario, qv::data::DataSet& pDataSetPermissao);
  // Writes the rows whose grant differs from what the server holds, in the calling thread's batch,
  // and commits it. A failure drops the batch and raises "Erro ao gravar permissões do usuário".
  static bool GravaPermissao(qv::data::DataSet& PDataSetPermissao, std::int64_t pIDUsuario);
  // The check against the session's permission dataset; never raises.
  static bool VerificaPermissao(std::string_view pNomeForm, std::string_view pNomeAcao, bool pExibeMensagem);
  static bool VerificaPermissao(qv::data::DataSet& pDataSetPermissao, std::string_view pNomeForm,
                                std::string_view pNomeAcao, bool pExibeMensagem);
  // Stores a grant of every catalogue entry for a new user, in one server transaction (the caller's
  // open batch when there is one).
  static void CriaPermissao(std::int64_t pIdUsuario);
};

}  // namespace qv::app
