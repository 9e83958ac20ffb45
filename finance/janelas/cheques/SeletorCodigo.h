#pragma once
// What the two cheque windows share to choose a person or a bank by its code: the record whose
// code was typed, else the picker; and, on the search panel, a ticked filter holding the chosen
// record's key with its name beside it.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/data/ClasseBase.h"
#include "platform/data/DataSet.h"
#include "platform/text/Documentos.h"

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QString;
class QToolButton;
class QWidget;

namespace qv::core::gui {
class DbEdit;
class DbLookupCombo;
}

namespace qv::finance {

// The record of class `classe` whose `campo` equals the typed code, or the picker's choice over
// `filtro` ("S") when none has it or no code was typed; nothing when the user cancelled.
std::unique_ptr<qv::core::TClasseBase> PorCodigoOuPesquisa(const char* classe, const char* campo,
                                                           const qv::core::Variant& codigo,
                                                           const char* filtro = nullptr);

// The supplier (a person with FORNECEDOR "S") whose external code was typed, or the picker's choice
// when nothing was typed; nothing when the picker was closed. A code no supplier has raises
// "Fornecedor não encontrado" titled "Atenção".
std::unique_ptr<qv::core::TClasseBase> FornecedorPorCodigo(const QString& digitado);

// A search filter by a chosen record: its check box, the code editor (Enter looks the typed code
// up), the picker button and the chosen name. The chosen record's key is `Chave()`; the code editor
// shows `campoMostrado` of it. Unticked, the editor and button are locked and the choice emptied.
class SeletorFiltro {
 public:
  // `busca` turns the typed text into the record (PorCodigoOuPesquisa with its class), an empty
  // text meaning the picker.
  using Busca = std::function<std::unique_ptr<qv::core::TClasseBase>(const QString& digitado)>;
  SeletorFiltro(const char* nomeMarca, const QString& texto, const char* nomeEditor, Busca busca,
                const char* campoMostrado, const char* campoNome);

  QHBoxLayout* Linha() const { return linha_; }
  QCheckBox* Marca() const { return marca_; }
  QLineEdit* Codigo() const { return codigo_; }
  QLineEdit* Nome() const { return nome_; }
  QToolButton* Botao() const { return botao_; }
  // 0 when nothing is chosen.
  std::int64_t Chave() const { return chave_; }
  // Looks up the typed code (or opens the picker for an empty one). When the look-up raises, the
  // choice and name are cleared, the focus goes back to the code and the error goes on.
  void Escolhe(const QString& digitado);
  void Limpa();

 private:
  Busca busca_;
  const char* campoMostrado_;
  const char* campoNome_;
  std::int64_t chave_ = 0;
  QHBoxLayout* linha_;
  QCheckBox* marca_;
  QLineEdit* codigo_;
  QToolButton* botao_;
  QLineEdit* nome_;
};

// A line editor of the cheque sheet bound to `campo` of `ds`, at most `tamanho` characters when given.
qv::core::gui::DbEdit* EditorFicha(qv::data::DataSet& ds, const char* nome, const char* campo, int tamanho = 0);
// Opens the cheque sheet on `pagina` with the rows both cheque windows start with: the read-only
// "Código", "Data de Movimento" and "Bom para".
QFormLayout* AbreFichaCheque(QWidget* pagina, qv::data::DataSet& ds);

// "Tipo de Pessoa" ("Física" F, "Jurídica" J) and "CPF/CNPJ" of a cheque sheet, bound to
// TIPOPESSOA and CNPJ_CPF. The document is masked as a CPF or a CNPJ by the kind shown; choosing a
// kind by hand clears the document. While the cheque holds a registered person both are locked and
// show that person's kind and document. The CNPJ mask takes letters in its first twelve places, as
// alphanumeric CNPJs have them.
class PessoaCheque {
 public:
  PessoaCheque(QFormLayout* form, qv::data::DataSet& ds);
  // The kind and document of person `p` (its CPF for kind "F", else its CNPJ), locked; without a
  // person "Física", an empty document, both writable.
  void Poe(const qv::core::TClasseBase* p);
  void Trava(bool travado);
  qv::core::gui::DbLookupCombo* Tipo() const { return tipo_; }
  qv::core::gui::DbEdit* Documento() const { return documento_; }

  static constexpr const char* kMascaraCpf = "999\\.999\\.999\\-99;1";
  static constexpr const char* kMascaraCnpj = qv::text::kMascaraEdicaoCNPJ;

 private:
  void AplicaMascara();
  qv::data::DataSet& ds_;
  qv::data::DataSet tipos_;
  qv::core::gui::DbLookupCombo* tipo_;
  qv::core::gui::DbEdit* documento_;
};

}  // namespace qv::finance
