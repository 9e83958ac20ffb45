#pragma once
// The small registers: the product's groups, subgroups, brands, manufacturers, additional
// information, services, FCP on freight and stock locations, and the banks. One base window over one class and a
// table per window of its caption, search grid, editors and the rule checked before a save.

#include <memory>
#include <string>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "registers/janelas/JanelasCadastro.h"

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace qv::registers {

class TForm_Cadastro_Classificacao;

// CodigoComNome: a code typed (Enter or leaving the box looks it up) or picked with its button, with
// the picked row's name read-only beside it.
enum class TTipoEditor { Codigo, Maiusculas, Texto, Memo, Numero, Inteiro, SimNao, Lista, CodigoComNome };

struct TEditorCadastro {
  const char* campo;
  const char* legenda;
  TTipoEditor tipo;
  // A list: the class of its rows, the key stored and the text shown.
  const char* classeLista = nullptr;
  const char* chaveLista = nullptr;
  const char* textoLista = nullptr;
  // A list of numbered items (the federal list of services): the number shown before the text, since users
  // know the items by it ("14.01 - Lubrificação, limpeza...").
  const char* numeroLista = nullptr;
  // Shown only while this yes/no field of the record is ticked.
  const char* mostradoCom = nullptr;
  // A code with its name: the record's field showing the picked row's text, and those that take its number.
  const char* campoNome = nullptr;
  const char* camposNumero[2] = {};
  // The record's field the code box shows and takes, when the code users know is not the key `campo`
  // stores (a national code whose company row the record links); and that key for the picked row.
  const char* campoCodigo = nullptr;
  qv::data::Variant (*chaveDoEscolhido)(const qv::core::TClasseBase& escolhido) = nullptr;
  // A list whose rows are offered by the record's other fields (a classification under its CST): the
  // rows for which it answers true, asked again whenever a list of the record is picked.
  bool (*oferece)(const qv::data::Registro& linha, const qv::data::DataSet& registro) = nullptr;
  // A list of the program's own rows (no class behind it): fills the list with the key and text fields.
  void (*preencheLista)(qv::data::DataSet& lista) = nullptr;
  // What the list's row of the record's value says beside it (a classification's reductions), shown under
  // the list and kept up as the value changes.
  std::string (*detalhe)(const qv::data::DataSet& lista) = nullptr;
};

struct TDefinicaoCadastro {
  const char* objeto;
  const char* titulo;
  const char* classe;
  std::vector<janelas::Coluna> grade;
  std::vector<TEditorCadastro> editores;
  // Values of a new record.
  std::vector<std::pair<const char*, const char*>> iniciais;
  // Checked before a save; false stops it (the rule has shown its message).
  bool (*regra)(TForm_Cadastro_Classificacao&) = nullptr;
  // Values of a new record that come from the session, set after `iniciais`.
  void (*iniciaNovo)(TForm_Cadastro_Classificacao&) = nullptr;
  // Run after a code is picked in a code box (`campo`): the record's other fields that follow it.
  void (*escolheu)(TForm_Cadastro_Classificacao&, const char* campo) = nullptr;
};

class TForm_Cadastro_Classificacao : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  TForm_Cadastro_Classificacao(const TDefinicaoCadastro& definicao, QWidget* parent);
  ~TForm_Cadastro_Classificacao() override;

  void Inserindo() override;
  void Editando() override;
  bool DepoisDeDeEditar() override;
  void Incluir() override;
  void Gravar() override;
  QWidget* Editor(const char* campo) const;
  // The rows a list of the record offers (after its filter), by its field; nullptr for no list.
  qv::data::DataSet* ListaDe(const char* campo) const;
  // A field of the record being edited as it was read (empty for a new one).
  std::string ValorLido(const char* campo) const;

 protected:
  void FormShow() override;

 private:
  const TDefinicaoCadastro& def_;
  std::vector<std::unique_ptr<qv::data::DataSet>> listas_;
  std::vector<std::pair<std::string, std::string>> lidos_;
  QWidget* primeiro_ = nullptr;
  QFormLayout* form_ = nullptr;
  // The editors that show only while their yes/no field is ticked.
  void MostraDependentes();
  // The lists that offer their rows by the record (TEditorCadastro::oferece) filtered anew, and their
  // details shown again.
  void FiltraListas();
  std::vector<std::pair<const TEditorCadastro*, class QLabel*>> detalhes_;
  // The row of the code typed in `e`'s box, or the one picked in the look-up window when it is
  // unknown or `pesquisa` asks for the window; no choice leaves the record as it was.
  void SelecionaCodigo(const TEditorCadastro& e, bool pesquisa);
};

#define QV_CADASTRO_CLASSIFICACAO(Nome)                          \
  class Nome : public TForm_Cadastro_Classificacao {             \
   public:                                                       \
    explicit Nome(QWidget* parent = nullptr);                    \
  };
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Grupo)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_SubGrupo)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Marca)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Fabricante)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Informacao_Complementar)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Servico)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Fcp_Transporte)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_LocalEstoque)
QV_CADASTRO_CLASSIFICACAO(TForm_Cadastro_Banco)
#undef QV_CADASTRO_CLASSIFICACAO

// "Cadastro NCM": every NCM with the network's MVA; editing an NCM that has none yet creates it.
class TForm_Cadastro_NCM : public TForm_Cadastro_Classificacao {
 public:
  explicit TForm_Cadastro_NCM(QWidget* parent = nullptr);
  bool Pesquisar() override;
  void Editar() override;
};

// "Cadastro CFOP": every national CFOP with the company's override state; only editing is offered,
// and editing a CFOP the company has not overridden yet creates its override from the national row.
class TForm_Cadastro_Cfop : public TForm_Cadastro_Classificacao {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Cfop(QWidget* parent = nullptr);
  ~TForm_Cadastro_Cfop() override;
  bool Pesquisar() override;
  void Editar() override;
  bool DepoisDeDeEditar() override;
  bool AntesDeComitar() override;
  void DepoisDeComitar() override;
  // The local filter over the loaded rows: the kind chosen in "Filtro" and the typed value.
  void AplicaFiltro();
  void EscolheFiltro(int indice);
  // Clears the accounting account and lets the user pick one of the company's chart.
  void EscolhePlanoContas();
  QComboBox* Filtro() const { return filtro_; }
  QLineEdit* ValorFiltro() const { return valorFiltro_; }

 protected:
  void FormShow() override;

 private:
  QComboBox* filtro_ = nullptr;
  QLineEdit* valorFiltro_ = nullptr;
  QLineEdit* tipo_ = nullptr;
  QLineEdit* utilizacao_ = nullptr;
};

// Puts the windows of this family in the window registry, each as the "Incluir Novo" of the look-ups
// over its class.
void RegistraJanelasClassificacao();

}  // namespace qv::registers
