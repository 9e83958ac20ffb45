#include "core/gui/Pesquisa.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "core/data/Vigencia.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/PapeisPesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "platform/ui/UiService.h"

#include <QRegularExpression>
#include <QBoxLayout>
#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

namespace qv::core::gui {

using qv::data::Field;

namespace detail_pesquisa {

std::mutex mutex;
std::map<std::string, std::string, std::less<>> janelasCadastro;

bool Texto(TFieldType t) { return t == ftString || t == ftMemo || t == ftWideMemo; }
bool Inteiro(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint; }
bool Decimal(TFieldType t) { return t == ftFloat || t == ftCurrency; }
bool Data(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }

QPushButton* Botao(const QString& nome, const QString& legenda, QWidget* pai) {
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

}  // namespace detail_pesquisa

TForm_Pesquisa_v2::TForm_Pesquisa_v2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Pesquisa_v2"));
  // A search its caller names nothing is still a search, not the program itself.
  setWindowTitle(QStringLiteral("Pesquisa"));
  resize(720, 460);

  cmbCampo_ = new QComboBox(this);
  cmbCampo_->setObjectName(QStringLiteral("cmbCampo"));
  edtPesquisa_ = new QLineEdit(this);
  edtPesquisa_->setObjectName(QStringLiteral("edtPesquisa"));
  btnPesquisar_ = detail_pesquisa::Botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"), this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("cxGrid1"));
  grid_->horizontalHeader()->setStretchLastSection(true);
  btnIncluir_ = detail_pesquisa::Botao(QStringLiteral("btnIncluir"), QStringLiteral("Incluir Novo"), this);
  btnConfirmar_ = detail_pesquisa::Botao(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"), this);
  btnCancelar_ = detail_pesquisa::Botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), this);

  auto* busca = new QHBoxLayout;
  busca->addWidget(cmbCampo_);
  busca->addWidget(edtPesquisa_, 1);
  busca->addWidget(btnPesquisar_);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(btnIncluir_);
  botoes->addStretch(1);
  botoes->addWidget(btnConfirmar_);
  botoes->addWidget(btnCancelar_);
  lblDescricao_ = new QLabel(this);
  lblDescricao_->setObjectName(QStringLiteral("lblDescricao"));
  lblDescricao_->hide();
  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(lblDescricao_);
  coluna->addLayout(busca);
  coluna->addWidget(grid_, 1);
  coluna->addLayout(botoes);

  connect(btnPesquisar_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(edtPesquisa_, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { qv::ui::guarded([this] { Confirmar(); }); });
  connect(btnConfirmar_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Confirmar(); }); });
  connect(btnCancelar_, &QPushButton::clicked, this, [this] { Cancelar(); });
  connect(btnIncluir_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnIncluirClick(); }); });
  // A column the user (or the window that opened the look-up) picks holds for the searches after; until
  // then what was typed tells it.
  connect(cmbCampo_, &QComboBox::currentIndexChanged, this, [this] {
    if (!preparando_) campoEscolhido_ = true;
  });
}

TForm_Pesquisa_v2::~TForm_Pesquisa_v2() = default;

void TForm_Pesquisa_v2::PesquisaCloneCds(const qv::data::DataSet& cds) {
  modelo_.reset();
  cdsPesquisa_.CopyFrom(cds, true);
  PesquisaPorCds = true;
}

void TForm_Pesquisa_v2::SetDescricao(const QString& descricao) {
  descricao_ = descricao;
  setWindowTitle(descricao);
  // A description that asks already ("Selecione o centro de custo") is shown as it is: "Pesquisa de"
  // goes before the name of what is searched ("Pesquisa de Clientes").
  static const QRegularExpression pede(QStringLiteral("^(?:Selecione|Escolha|Informe|Pesquis)"));
  lblDescricao_->setText(pede.match(descricao).hasMatch() ? descricao : QStringLiteral("Pesquisa de ") + descricao);
  lblDescricao_->setVisible(!descricao.isEmpty());
}

void TForm_Pesquisa_v2::SetSomentePesquisa(bool v) {
  somentePesquisa_ = v;
  btnConfirmar_->setVisible(!v);
}

void TForm_Pesquisa_v2::Prepara() {
  if (!PesquisaPorCds && ObjetoPesquisaClasse && !cdsPesquisa_.HasFields())
    ObjetoPesquisaClasse->CriaCamposCDS(cdsPesquisa_, false);
  if (cdsPesquisa_.HasFields() && !cdsPesquisa_.Active()) cdsPesquisa_.CreateDataSet();
  modelo_ = std::make_unique<DataSetTableModel>(cdsPesquisa_);
  LigaGrid(grid_, modelo_.get());

  const QScopedValueRollback<bool> preparando(preparando_, true);
  campoEscolhido_ = false;
  cmbCampo_->clear();
  for (int i = 0; i < cdsPesquisa_.FieldCount(); ++i) {
    const Field& f = cdsPesquisa_.Fields(i);
    if (!f.Visible) continue;
    cmbCampo_->addItem(QStr(f.DisplayLabel.empty() ? f.FieldName() : f.DisplayLabel), QStr(f.FieldName()));
  }
  // The key comes first; people search by the description after it.
  if (cmbCampo_->count() > 1) cmbCampo_->setCurrentIndex(1);
  btnIncluir_->setEnabled(!PesquisaPorCds && ObjetoPesquisaClasse &&
                          !JanelaCadastro(ObjetoPesquisaClasse->NomeClasse()).empty());
}

bool TForm_Pesquisa_v2::Pesquisar() { return PesquisarInterno(false); }

bool TForm_Pesquisa_v2::PesquisarInterno(bool abertura) {
  const QString texto = edtPesquisa_->text().trimmed();
  if (!campoEscolhido_) ColunaPeloTexto(texto);
  const Field* campo = cdsPesquisa_.FindField(StdStr(cmbCampo_->currentData().toString()));
  const bool ok = PesquisaPorCds ? PesquisaNaCopia(campo, texto) : PesquisaNoServidor(campo, texto, abertura);
  if (cdsPesquisa_.Active() && !cdsPesquisa_.IsEmpty()) cdsPesquisa_.First();
  grid_->resizeColumnsToContents();
  return ok;
}

// What was typed tells the column, until the user picks one: digits alone are a code, the first column
// named a code ("Código", "Cód. Barras") or else of whole numbers; digits with separators a code kept as
// text ("01.06"); anything with a letter is a name, the first column of text that is no code. The list
// shows the column taken.
void TForm_Pesquisa_v2::ColunaPeloTexto(const QString& texto) {
  if (texto.isEmpty()) return;
  const bool digitos = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
  const auto procura = [this](const std::function<bool(const Field&)>& serve) {
    for (int i = 0; i < cmbCampo_->count(); ++i)
      if (const Field* f = cdsPesquisa_.FindField(StdStr(cmbCampo_->itemData(i).toString())); f && serve(*f)) return i;
    return -1;
  };
  const auto codigo = [](const Field& f) {
    const QString legenda = QStr(f.DisplayLabel.empty() ? f.FieldName() : f.DisplayLabel);
    return legenda.startsWith(QStringLiteral("Cód"), Qt::CaseInsensitive) ||
           QStr(f.FieldName()).startsWith(QStringLiteral("COD"), Qt::CaseInsensitive);
  };
  // A name: the column that names the row (its name, its description, a company's name), else the first
  // of text that is no code (a state's two letters come before a municipality's name).
  const auto nome = [](const Field& f) {
    const QString n = QStr(f.FieldName()).toUpper();
    return detail_pesquisa::Texto(f.DataType()) &&
           (n.startsWith(QStringLiteral("NOME")) || n.startsWith(QStringLiteral("DESCRICAO")) || n.startsWith(QStringLiteral("RAZAO")));
  };
  // Digits with a code's separators ("01.06", "1.102", a CNPJ), or after a state's few letters with no
  // blank ("MG029999", an adjustment's code), are a code written as text: the first column of text that
  // holds one (a code, a number, a CNPJ or CPF).
  int letras = 0, algarismos = 0, brancos = 0;
  for (const QChar c : texto) {
    letras += c.isLetter();
    algarismos += c.isDigit();
    brancos += c.isSpace();
  }
  const bool numeral = !digitos && algarismos > 0 && brancos == 0 && letras <= 3 && algarismos > letras;
  const auto numeroEmTexto = [&codigo](const Field& f) {
    const QString n = QStr(f.FieldName()).toUpper();
    return detail_pesquisa::Texto(f.DataType()) &&
           (codigo(f) || n.startsWith(QStringLiteral("NUMERO")) || n.startsWith(QStringLiteral("CNPJ")) ||
            n.startsWith(QStringLiteral("CPF")));
  };
  int i = -1;
  if (digitos) {
    i = procura(codigo);
    if (i < 0) i = procura([](const Field& f) { return detail_pesquisa::Inteiro(f.DataType()); });
  } else if (numeral && (i = procura(numeroEmTexto)) >= 0) {
  } else {
    i = procura(nome);
    if (i < 0) i = procura([&](const Field& f) { return detail_pesquisa::Texto(f.DataType()) && !codigo(f); });
    if (i < 0) i = procura([](const Field& f) { return detail_pesquisa::Texto(f.DataType()); });
  }
  if (i >= 0 && i != cmbCampo_->currentIndex()) {
    const QSignalBlocker bloqueio(cmbCampo_);
    cmbCampo_->setCurrentIndex(i);
  }
}

bool TForm_Pesquisa_v2::PesquisaNoServidor(const Field* campo, const QString& texto, bool abertura) {
  TClasseBase* objeto = ObjetoPesquisaClasse;
  if (!objeto) return false;
  // The caller's own filters hold for the search at opening; the window's searches keep only the
  // fixed ones.
  if (!abertura) objeto->LimpaFiltro();
  if (campo && !texto.isEmpty()) {
    const TFieldType tipo = campo->DataType();
    const std::string prop = campo->FieldName();
    bool valido = true;
    if (detail_pesquisa::Texto(tipo)) {
      objeto->SetFiltro(prop, tcLike, Variant(StdStr(texto)));
    } else if (detail_pesquisa::Inteiro(tipo)) {
      const qlonglong n = texto.toLongLong(&valido);
      if (valido) objeto->SetFiltro(prop, tcIgual, Variant(static_cast<std::int64_t>(n)));
    } else if (detail_pesquisa::Decimal(tipo)) {
      double v = 0;
      valido = qv::ui::parseNumber(texto, v);
      if (valido) objeto->SetFiltro(prop, tcIgual, tipo == ftCurrency ? Variant(Currency::FromDouble(v)) : Variant(v));
    } else if (detail_pesquisa::Data(tipo)) {
      const auto d = Date::Parse(StdStr(texto));
      valido = d.has_value();
      if (valido && tipo == ftDate) {
        objeto->SetFiltro(prop, tcIgual, Variant(*d));
      } else if (valido) {
        objeto->SetFiltro(prop, tcBetween, Variant(DateTime(*d, Time())), Variant(DateTime(*d, Time(23, 59, 59, 999))));
      }
    } else {
      objeto->SetFiltro(prop, tcIgual, Variant(StdStr(texto)));
    }
    if (!valido) {
      // Text that cannot be a value of the column finds nothing; the server is not asked.
      if (cdsPesquisa_.Active()) cdsPesquisa_.EmptyDataSet();
      return false;
    }
  }
  // A national table's codes no longer in force are not offered.
  if (objeto->CampoByName(qv::core::kCampoFimVigencia))
    objeto->SetFiltro(qv::core::kCampoFimVigencia, tcIsNullOrMaiorIgualQue, Variant(Date::Hoje()));
  return objeto->BDToClientDataset(cdsPesquisa_, true);
}

bool TForm_Pesquisa_v2::PesquisaNaCopia(const Field* campo, const QString& texto) {
  if (!cdsPesquisa_.Active()) return false;
  cdsPesquisa_.SetFiltered(false);
  if (!campo || texto.isEmpty()) return true;
  const int indice = campo->Index();
  const TFieldType tipo = campo->DataType();
  if (detail_pesquisa::Texto(tipo)) {
    cdsPesquisa_.SetFilter([indice, texto](const qv::data::Registro& r) {
      return QStr(r.Valor(indice).AsString()).contains(texto, Qt::CaseInsensitive);
    });
  } else if (detail_pesquisa::Inteiro(tipo) || detail_pesquisa::Decimal(tipo)) {
    double procurado = 0;
    if (!qv::ui::parseNumber(texto, procurado)) {
      cdsPesquisa_.SetFilter([](const qv::data::Registro&) { return false; });
    } else {
      cdsPesquisa_.SetFilter([indice, procurado](const qv::data::Registro& r) {
        const Variant& v = r.Valor(indice);
        try {
          return !v.IsEmptyOrNull() && v.AsDouble() == procurado;
        } catch (const std::exception&) {
          return false;
        }
      });
    }
  } else {
    const Variant procurado(StdStr(texto));
    cdsPesquisa_.SetFilter([indice, procurado](const qv::data::Registro& r) { return r.Valor(indice) == procurado; });
  }
  cdsPesquisa_.SetFiltered(true);
  return true;
}

void TForm_Pesquisa_v2::Confirmar() {
  if (somentePesquisa_) return;
  if (!cdsPesquisa_.Active() || cdsPesquisa_.IsEmpty() || cdsPesquisa_.RecNo() < 1) return;
  if (ObjetoPesquisaClasse) {
    if (PesquisaPorCds) {
      ObjetoPesquisaClasse->ClientDatasetToObjeto(cdsPesquisa_);
    } else if (!ObjetoPesquisaClasse->Read(cdsPesquisa_.Fields(0).AsString())) {
      // The row went away since the search (deleted at another workstation).
      API::raiseException("Registro não encontrado!", "");
    }
  }
  ObjetoRetorno = ObjetoPesquisaClasse;
  FResposta = rfConfirma;
  accept();
}

void TForm_Pesquisa_v2::Cancelar() {
  FResposta = rfCancelar;
  QDialog::reject();
}

void TForm_Pesquisa_v2::reject() {
  if (FResposta == rfNenhuma) FResposta = rfCancelar;
  QDialog::reject();
}

void TForm_Pesquisa_v2::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mostrada_) return;
  mostrada_ = true;
  edtPesquisa_->setFocus();
  if (pesquisaAbertura_) {
    QTimer::singleShot(0, this, [this] { qv::ui::guarded([this] { PesquisarInterno(true); }); });
  }
}

void TForm_Pesquisa_v2::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && grid_->hasFocus()) {
    qv::ui::guarded([this] { Confirmar(); });
    return;
  }
  if (enter) return;  // Enter in the text runs the search; it never closes the window
  QDialog::keyPressEvent(e);
}

void TForm_Pesquisa_v2::btnIncluirClick() {
  if (!ObjetoPesquisaClasse || PesquisaPorCds) return;
  const qlonglong chave = TPesquisa::IncluiNoCadastro(ObjetoPesquisaClasse->NomeClasse(), this);
  if (chave <= 0) return;
  // The new row is the pick when the caller's filters take it; else the user is told why it is not
  // among the results.
  if (ObjetoPesquisaClasse->Read(std::to_string(chave))) {
    ObjetoRetorno = ObjetoPesquisaClasse;
    FResposta = rfConfirma;
    accept();
    return;
  }
  API::Mensagem(descricao_.isEmpty()
                    ? std::string("O cadastro foi incluído, mas não atende aos filtros desta pesquisa e não pode ser "
                                  "escolhido aqui.")
                    : "O cadastro foi incluído, mas não pode ser escolhido aqui: esta pesquisa lista só " +
                          StdStr(descricao_.toLower()) + ".",
                TmAdvertencia);
  Pesquisar();
}

void TForm_Pesquisa_v2::RegistraJanelaCadastro(std::string nomeClasse, std::string nomeJanela) {
  std::lock_guard lock(detail_pesquisa::mutex);
  detail_pesquisa::janelasCadastro[std::move(nomeClasse)] = std::move(nomeJanela);
}

std::string TForm_Pesquisa_v2::JanelaCadastro(std::string_view nomeClasse) {
  std::lock_guard lock(detail_pesquisa::mutex);
  auto it = detail_pesquisa::janelasCadastro.find(nomeClasse);
  return it == detail_pesquisa::janelasCadastro.end() ? std::string() : it->second;
}

qlonglong TPesquisa::IncluiNoCadastro(std::string_view nomeClasse, QWidget* dono) {
  const std::string janela = TForm_Pesquisa_v2::JanelaCadastro(nomeClasse);
  if (janela.empty()) return 0;
  // Owned by the calling window, so it takes input while that one waits; left hidden, so a register
  // window opens straight on the new record.
  QWidget* cadastro = nullptr;
  if (!API::CriaForm(cadastro, janela, dono, false) || !cadastro) return 0;
  if (cadastro->isVisible()) {  // one of that name was open already
    QMetaObject::invokeMethod(cadastro, "BT_INSERIRClick");
    return 0;
  }
  QPointer<QWidget> guarda(cadastro);
  qlonglong chave = 0;
  // A register window answers the key it saved, or 0; it is then closed, and goes once the caller
  // runs its events again.
  cadastro->setAttribute(Qt::WA_DeleteOnClose, false);
  if (!QMetaObject::invokeMethod(cadastro, "IncluiNovo", Qt::DirectConnection, Q_RETURN_ARG(qlonglong, chave))) {
    cadastro->setAttribute(Qt::WA_DeleteOnClose, true);
    cadastro->show();
    QMetaObject::invokeMethod(cadastro, "BT_INSERIRClick");
    return 0;
  }
  if (guarda) guarda->deleteLater();
  return chave;
}

std::unique_ptr<TClasseBase> TPesquisa::PesquisaClasse(std::unique_ptr<TClasseBase> pObjetoClasse,
                                                       const qv::data::DataSet* pCds, std::string_view pDescricao,
                                                       bool pSomentePesquisa, bool pPesquisaAbertura,
                                                       std::string_view pEnunciado) {
  API::TelaEspera(false);
  TForm_Pesquisa_v2 janela(QApplication::activeWindow());
  if (!pDescricao.empty()) janela.SetDescricao(QStr(pDescricao));
  if (auto* coluna = qobject_cast<QBoxLayout*>(janela.layout()); coluna && !pEnunciado.empty()) {
    auto* enunciado = new QLabel(QStr(pEnunciado), &janela);
    enunciado->setObjectName(QStringLiteral("lblEnunciado"));
    enunciado->setWordWrap(true);
    QFont negrito = enunciado->font();
    negrito.setBold(true);
    enunciado->setFont(negrito);
    coluna->insertWidget(0, enunciado);
  }
  janela.ObjetoPesquisaClasse = pObjetoClasse.get();
  if (pCds) janela.PesquisaCloneCds(*pCds);
  janela.SetSomentePesquisa(pSomentePesquisa);
  janela.SetPesquisaAbertura(pPesquisaAbertura);
  janela.Prepara();
  janela.exec();
  if (pSomentePesquisa || janela.FResposta == rfConfirma) return pObjetoClasse;
  return nullptr;
}

std::unique_ptr<TClasseBase> TPesquisa::PesquisaPessoaCodigo(std::string_view papel, std::int64_t codigo,
                                                             bool porBotao) {
  // No role (an empty `papel`): any person, as a freight document's parties are.
  auto achada = [](const std::unique_ptr<TClasseBase>& p) {
    return p && p->GetCampo("CODIGO").TryInt64().value_or(0) > 0;
  };
  if (!porBotao && codigo > 0) {
    auto pessoa = TClasseDeCima<PapelPessoaComInativas>::Cria();
    pessoa->SetFiltro("CODIGOEXTERNO", tcIgual, Variant(codigo));
    if (!papel.empty()) pessoa->SetFiltro(papel, tcIgual, Variant("S"));
    if (pessoa->Read() && achada(pessoa)) return pessoa;
  }
  auto busca = TClasseDeCima<PapelPessoaComInativas>::Cria();
  if (!papel.empty()) busca->SetFiltro(papel, tcIgual, Variant("S"), {}, true);
  auto escolhida = PesquisaClasse(std::move(busca));
  return achada(escolhida) ? std::move(escolhida) : nullptr;
}

std::unique_ptr<TClasseBase> TPesquisa::PesquisaClasseProduto(std::unique_ptr<TClasseBase> pProduto) {
  return PesquisaPorJanela("TForm_Pesquisa_Produto", std::move(pProduto));
}

std::unique_ptr<TClasseBase> TPesquisa::PesquisaClasseProdutoOs(std::unique_ptr<TClasseBase> pProduto) {
  return PesquisaPorJanela("TForm_Pesquisa_Produto_Ordem_Servico", std::move(pProduto));
}

std::unique_ptr<TClasseBase> TPesquisa::PesquisaPorJanela(std::string_view nomeJanela,
                                                          std::unique_ptr<TClasseBase> pObjeto) {
  const auto entrada = TRegistroJanelas::Busca(nomeJanela);
  if (!entrada) API::raiseException("Janela de pesquisa não registrada", nomeJanela);
  API::TelaEspera(false);
  std::unique_ptr<QWidget> janela(entrada->fabrica(QApplication::activeWindow()));
  auto* dialogo = qobject_cast<QDialog*>(janela.get());
  auto* pesquisa = dynamic_cast<IJanelaPesquisaClasse*>(janela.get());
  if (!dialogo || !pesquisa) API::raiseException("Janela de pesquisa inválida", nomeJanela);
  pesquisa->SetObjetoPesquisaClasse(pObjeto.get());
  dialogo->exec();
  if (pesquisa->Resposta() == rfCancelar || pesquisa->Retorno() != pObjeto.get()) return nullptr;
  return pObjeto;
}

std::unique_ptr<TClasseBase> TPesquisa::PesquisaMunicipio(std::string_view UF) {
  auto municipio = TRegistroClasses::CriaOuGenerica("TMunicipio");
  const std::string uf = qv::text::Maiusculas(std::string(qv::text::Apara(UF)));
  if (!uf.empty()) municipio->SetFiltro("UF", tcIgual, Variant(uf), {}, true);
  return PesquisaClasse(std::move(municipio), nullptr, uf.empty() ? "Municípios" : "Municípios - " + uf, false, true);
}

}  // namespace qv::core::gui
