/*
 * Runs a modal search: BuscaCEP builds the window, the typed text is checked, a Buscador fetches
 * the addresses, and the rows land in the dataset cds_, which the grid shows through its model.
 * Confirming copies the current row into escolhido_ and closes the dialog, and BuscaCEP then hands
 * that object to its caller. The dataset's cursor, which the grid's selection moves, tells which
 * address was picked. A caller may pass its own Buscador; with none, PeloServico does the search.
 */
#include "core/gui/BuscaCEP.h"

#include "core/base/ValueObjects.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/QtConversao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qv::core::gui {

namespace detail_buscacep {
// Copies each address out by value, so the list does not depend on servico, which is local.
std::vector<TEndereco> PeloServico(const std::string& cep) {
  auto servico = TCep::create();
  servico->BuscaCEP(cep);
  std::vector<TEndereco> r;
  for (const auto& e : servico->Endereco) r.push_back(*e);
  return r;
}

QPushButton* Botao(const QString& nome, const QString& legenda, QWidget* pai) {
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(nome);
  // In a QDialog a push button is auto-default unless told otherwise, and Enter in edtCEP_ would
  // then click one besides starting the search.
  b->setAutoDefault(false);
  return b;
}
}  // namespace detail_buscacep

TForm_BuscaCEP::TForm_BuscaCEP(Buscador buscador, QWidget* parent)
    : QDialog(parent), buscador_(buscador ? std::move(buscador) : Buscador(&detail_buscacep::PeloServico)) {
  setObjectName(QStringLiteral("Form_BuscaCEP"));
  setWindowTitle(QStringLiteral("CEP"));
  resize(640, 320);

  struct Coluna {
    const char* nome;
    const char* legenda;
    int tamanho;
  };
  for (const Coluna& c : {Coluna{"CEP", "CEP", 9}, Coluna{"LOGRADOURO", "Logradouro", 120}, Coluna{"BAIRRO", "Bairro", 60},
                          Coluna{"MUNICIPIO", "Município", 60}, Coluna{"UF", "UF", 2},
                          Coluna{"CODIGOMUNICIPIO", "IBGE", 7}})
    cds_.AddFieldDef(c.nome, ftString, c.tamanho);
  // The dataset has to be active before the model is built below, since MontaColunas gives an
  // inactive one no columns. CEP and UF get no label because the header falls back on the field
  // name.
  cds_.CreateDataSet();
  cds_.FieldByName("LOGRADOURO").DisplayLabel = "Logradouro";
  cds_.FieldByName("BAIRRO").DisplayLabel = "Bairro";
  cds_.FieldByName("MUNICIPIO").DisplayLabel = "Município";
  cds_.FieldByName("CODIGOMUNICIPIO").DisplayLabel = "IBGE";

  edtCEP_ = new QLineEdit(this);
  edtCEP_->setObjectName(QStringLiteral("edtCEP"));
  edtCEP_->setInputMask(qv::ui::translateEditMask(QStringLiteral("99999\\-999;1")).mask);
  auto* pesquisar = detail_buscacep::Botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"), this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grdEnderecos"));
  grid_->horizontalHeader()->setStretchLastSection(true);
  modelo_ = std::make_unique<DataSetTableModel>(cds_);
  LigaGrid(grid_, modelo_.get());
  auto* confirmar = detail_buscacep::Botao(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"), this);
  auto* cancelar = detail_buscacep::Botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), this);

  auto* busca = new QHBoxLayout;
  busca->addWidget(new QLabel(QStringLiteral("CEP"), this));
  busca->addWidget(edtCEP_);
  busca->addWidget(pesquisar);
  busca->addStretch(1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(confirmar);
  botoes->addWidget(cancelar);
  auto* coluna = new QVBoxLayout(this);
  coluna->addLayout(busca);
  coluna->addWidget(grid_, 1);
  coluna->addLayout(botoes);

  // Pesquisar throws on a bad CEP, and an exception must not travel through Qt's event loop, so
  // the slots that do work run inside guarded.
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(edtCEP_, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { qv::ui::guarded([this] { Confirmar(); }); });
  connect(confirmar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Confirmar(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where DataSetTableModel is a complete type, because destroying the unique_ptr to
// it needs that.
TForm_BuscaCEP::~TForm_BuscaCEP() = default;

void TForm_BuscaCEP::Pesquisar() {
  const vo::TCep cep(StdStr(edtCEP_->text()));
  // Checked before the grid is emptied: a mistyped CEP throws here and leaves the earlier results
  // on show.
  cep.Valida();
  cds_.EmptyDataSet();
  std::vector<TEndereco> enderecos;
  {
    API::TelaEspera(true, "Pesquisando...");
    // Takes the wait screen down when the block ends, even if buscador_ throws, and before the
    // message below can appear.
    struct Fecha {
      ~Fecha() { API::TelaEspera(false); }
    } fecha;
    enderecos = buscador_(cep.Value());
  }
  cds_.DisableControls();
  for (const auto& e : enderecos) {
    cds_.Append();
    cds_.FieldByName("CEP").SetValue(e.CEP);
    cds_.FieldByName("LOGRADOURO").SetValue(e.Logradouro);
    cds_.FieldByName("BAIRRO").SetValue(e.Bairro);
    cds_.FieldByName("MUNICIPIO").SetValue(e.Municipio);
    cds_.FieldByName("UF").SetValue(e.UF);
    cds_.FieldByName("CODIGOMUNICIPIO").SetValue(e.CodigoMunicipio);
    cds_.Post();
  }
  // Puts the cursor on the first address instead of the last one appended, before the controls are
  // enabled again.
  if (!cds_.IsEmpty()) cds_.First();
  cds_.EnableControls();
  grid_->resizeColumnsToContents();
  if (enderecos.empty()) API::Mensagem("Nenhum endereço encontrado para o CEP " + cep.Value(), TmAviso);
}

void TForm_BuscaCEP::Confirmar() {
  // With no current row the window just stays open; RecNo counts from 1.
  if (cds_.IsEmpty() || cds_.RecNo() < 1) return;
  auto e = std::make_unique<TEndereco>();
  e->CEP = cds_.FieldByName("CEP").AsString();
  e->Logradouro = cds_.FieldByName("LOGRADOURO").AsString();
  e->Bairro = cds_.FieldByName("BAIRRO").AsString();
  e->Municipio = cds_.FieldByName("MUNICIPIO").AsString();
  e->UF = cds_.FieldByName("UF").AsString();
  e->CodigoMunicipio = cds_.FieldByName("CODIGOMUNICIPIO").AsString();
  // Set before accept, because BuscaCEP reads it as soon as exec returns.
  escolhido_ = std::move(e);
  accept();
}

std::unique_ptr<TEndereco> TForm_BuscaCEP::BuscaCEP(Buscador buscador) {
  TForm_BuscaCEP janela(std::move(buscador), QApplication::activeWindow());
  if (janela.exec() != QDialog::Accepted) return nullptr;
  // Moves the address out before janela, a local, is destroyed; a second call to Escolhido would
  // give null.
  return janela.Escolhido();
}

}  // namespace qv::core::gui
