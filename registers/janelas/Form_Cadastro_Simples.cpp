/*
 * Builds three small register windows from one constructor and a constant definition for each.
 * TForm_Cadastro_Simples copies the definition into the base window's names, the search grid and
 * the editors on the data page, so the subclasses add nothing but the choice of definition.
 */
#include "registers/janelas/Form_Cadastro_Simples.h"

#include <QFormLayout>

#include "core/gui/EditoresDados.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

namespace simples_detail {

// Values go by position: the first "Descrição" is the grid caption, the second the data page
// caption, and 60 the size of the name column.
const TDefinicaoCadastroSimples kFuncao{"Form_Cadastro_Funcao", "Cadastro de Funções", "TFuncao", "DESCRICAO",
                                        "Descrição", "Descrição", 60};
const TDefinicaoCadastroSimples kSetor{"Form_Cadastro_Setor", "Cadastro de Setor", "TSetor", "DESCRICAO",
                                       "Descrição", "Nome", 12};
const TDefinicaoCadastroSimples kTags{"Form_Cadastro_Tags", "Cadastro de Tags", "TTags", "NOME", "Nome", "Descrição",
                                      30};

}  // namespace simples_detail

TForm_Cadastro_Simples::TForm_Cadastro_Simples(const TDefinicaoCadastroSimples& d, QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QString::fromUtf8(d.objeto));
  setWindowTitle(QString::fromUtf8(d.titulo));
  NomeClasse = d.classe;
  SetExibePesquisa(true);

  // The name column and the name editor below share d.campoNome, so with kTags both use NOME, with
  // kFuncao DESCRICAO.
  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código interno", false},
                                     {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                     {d.campoNome, qv::core::ftString, d.tamanhoNome, d.legendaGrade}});

  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = new qv::core::gui::DbEdit;
  codigo->setObjectName(QStringLiteral("edtCodigo"));
  codigo->setReadOnly(true);
  codigo->SetDataBinding(&cdsDados, "CODIGOEXTERNO");
  auto* nome = new qv::core::gui::DbEdit;
  nome->setObjectName(QStringLiteral("edtNome"));
  nome->SetDataBinding(&cdsDados, d.campoNome);
  janelas::Maiusculas(nome);
  nome_ = nome;
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QString::fromUtf8(d.legendaDados), nome);
}

// The editors are child widgets, deleted by QWidget's destructor after cdsDados is gone, so they
// are detached while it still exists.
TForm_Cadastro_Simples::~TForm_Cadastro_Simples() { qv::core::gui::DesligaEditores(this); }

// The focus moves to the name even when the base returns false; its result is passed on unchanged.
bool TForm_Cadastro_Simples::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  nome_->setFocus();
  return r;
}

TForm_Cadastro_Funcao::TForm_Cadastro_Funcao(QWidget* parent)
    : TForm_Cadastro_Simples(simples_detail::kFuncao, parent) {}

TForm_Cadastro_Setor::TForm_Cadastro_Setor(QWidget* parent) : TForm_Cadastro_Simples(simples_detail::kSetor, parent) {}

TForm_Cadastro_Tags::TForm_Cadastro_Tags(QWidget* parent) : TForm_Cadastro_Simples(simples_detail::kTags, parent) {}

}  // namespace qv::registers
