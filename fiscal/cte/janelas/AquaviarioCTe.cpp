// The waterway tab of the CT-e window: the vessel's data, its barges (three at most) and, for an
// intermediate redispatch, its containers, each with up to three seals and its documents. Seals and
// documents are tied to their container by CONTROLE, as nothing has a key before the save.
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "fiscal/cte/janelas/EditoresCTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::cte {

using qv::core::gui::API;
using qv::core::TListaObjetos;
using qv::data::DataSet;
using qv::data::Variant;
using enum qv::core::TMensagem;
namespace gui = qv::core::gui;
using namespace qv::cte::editores;

namespace {

// The buttons, editor group and grid of one waterway list.
struct EdicaoLista {
  QGroupBox* grupo = nullptr;
  QTableView* grade = nullptr;
  QPushButton* adicionar = nullptr;
  QPushButton* alterar = nullptr;  // none for barges, seals and container documents
  QPushButton* gravar = nullptr;
  QPushButton* cancelar = nullptr;
  QPushButton* excluir = nullptr;

  void Mostra(bool editando) const {
    grupo->setVisible(editando);
    for (auto* b : {adicionar, alterar, excluir})
      if (b) b->setVisible(!editando);
    gravar->setVisible(editando);
    cancelar->setVisible(editando);
    grade->setEnabled(!editando);
  }
};

EdicaoLista MontaLista(QBoxLayout* pai, const char* titulo, const char* sufixo, DataSet& ds, bool comAlterar,
                       const std::vector<std::string>& colunas,
                       std::vector<std::unique_ptr<gui::DataSetTableModel>>& modelos) {
  EdicaoLista l;
  auto* caixa = new QGroupBox(QString::fromUtf8(titulo));
  caixa->setObjectName(QStringLiteral("gbLista") + QString::fromLatin1(sufixo));
  auto* v = new QVBoxLayout(caixa);
  auto* botoes = new QHBoxLayout;
  const std::string s = sufixo;
  l.adicionar = Botao(("btnAdicionar" + s).c_str(), "Adicionar");
  if (comAlterar) l.alterar = Botao(("btnAlterar" + s).c_str(), "Alterar");
  l.gravar = Botao(("btnGravar" + s).c_str(), "Gravar");
  l.cancelar = Botao(("btnCancelar" + s).c_str(), "Cancelar");
  l.excluir = Botao(("btnExcluir" + s).c_str(), "Excluir");
  for (auto* b : {l.adicionar, l.alterar, l.gravar, l.cancelar, l.excluir})
    if (b) botoes->addWidget(b);
  botoes->addStretch(1);
  v->addLayout(botoes);
  l.grupo = new QGroupBox;
  l.grupo->setObjectName(QStringLiteral("gb") + QString::fromLatin1(sufixo));
  v->addWidget(l.grupo);
  modelos.emplace_back();
  l.grade = gui::GradeLeitura(("gr" + s).c_str(), ds, modelos.back(), colunas);
  v->addWidget(l.grade, 1);
  pai->addWidget(caixa, 1);
  return l;
}

// "Gravar", "Cancelar" and "Excluir" of a list whose rows hold nothing of their own; `confere`
// may refuse a row before its required editors are checked.
void LigaLista(QObject* dono, const EdicaoLista& l, DataSet& ds, std::function<bool()> confere = {}) {
  QObject::connect(l.gravar, &QPushButton::clicked, dono, [l, &ds, confere] {
    qv::ui::guarded([&] {
      if (!EmEdicao(&ds) || (confere && !confere()) || !API::Valida(l.grupo, ds)) return;
      ds.Post();
      l.Mostra(false);
    });
  });
  QObject::connect(l.cancelar, &QPushButton::clicked, dono, [l, &ds] {
    if (EmEdicao(&ds)) ds.Cancel();
    l.Mostra(false);
  });
  QObject::connect(l.excluir, &QPushButton::clicked, dono, [&ds] {
    if (!ds.IsEmpty()) ds.Delete();
  });
}

std::int64_t Controle(const DataSet& ds) { return IntDe(ds, "CONTROLE"); }

// The rows of `ds` whose CONTROLE is `controle` (all of them with no container).
void FiltraControle(DataSet& ds, std::int64_t controle, bool ativo) {
  if (!ativo) {
    ds.SetFiltered(false);
    return;
  }
  ds.SetFilter([controle](const qv::data::Registro& r) { return r["CONTROLE"].TryInt64().value_or(0) == controle; });
  ds.SetFiltered(true);
}

TListaObjetos GeraLista(DataSet& cds, const char* classe) {
  TListaObjetos lista;
  if (!cds.Active()) return lista;
  cds.DisableControls();
  for (cds.First(); !cds.Eof(); cds.Next()) {
    std::shared_ptr<qv::core::TClasseBase> item = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    item->ClientDatasetToObjeto(cds, false);
    lista.push_back(std::move(item));
  }
  cds.EnableControls();
  return lista;
}

}  // namespace

std::vector<TListaObjetos> TForm_Cadastro_CTe::GeraListasAquaviario() {
  // A container being edited filters its seals and documents: the save takes every row.
  for (DataSet* ds : {&cdsModalAquaviarioContainerLacre, &cdsModalAquaviarioContainerDocumentos})
    FiltraControle(*ds, 0, false);
  return {GeraLista(cdsModalAquaviarioBalsa, "TCTeAquaviarioBalsa"),
          GeraLista(cdsModalAquaviarioContainer, "TCTeAquaviarioContainer"),
          GeraLista(cdsModalAquaviarioContainerLacre, "TCTeAquaviarioContainerLacre"),
          GeraLista(cdsModalAquaviarioContainerDocumentos, "TCTeAquaviarioContainerDoc")};
}

void TForm_Cadastro_CTe::MostraModal() {
  auto* aba = findChild<QWidget*>(QStringLiteral("tsModalAquaviario"));
  auto* abas = findChild<QTabWidget*>(QStringLiteral("pcAquaviario"));
  if (!aba || !abas) return;
  const bool aquaviario = IntDe(cdsDados, "MODAL") == 3;
  PaginasDados()->setTabVisible(PaginasDados()->indexOf(aba), aquaviario);
  abas->setTabVisible(abas->indexOf(findChild<QWidget*>(QStringLiteral("tsDadosContainer"))),
                      aquaviario && IntDe(cdsDados, "TIPOSERVICO") == 3);
}

void TForm_Cadastro_CTe::MontaAquaviario(QWidget* aba) {
  ListaFixa(cdsTipoNavegacao_, {{0, "Interior"}, {1, "Cabotagem"}});
  gui::DefineGrade(cdsDirecao_, {{"CODIGO", qv::core::ftString, 1, "Código"}, {"TEXTO", qv::core::ftString, 20, "Direção"}});
  for (const auto& [k, t] : std::initializer_list<std::pair<const char*, const char*>>{
           {"N", "Norte"}, {"L", "Leste"}, {"S", "Sul"}, {"O", "Oeste"}})
    cdsDirecao_.AppendRecords({{Variant(k), Variant(t)}});
  // The document shares a container's cargo out; a document without it says nothing.
  if (auto* f = cdsModalAquaviarioContainerDocumentos.FindField("UNIDADERATEADA")) f->Tag = 99;

  auto* v = new QVBoxLayout(aba);
  auto* abas = new QTabWidget;
  abas->setObjectName(QStringLiteral("pcAquaviario"));
  v->addWidget(abas);

  // ---- the vessel and its barges ----
  auto* dados = new QWidget;
  dados->setObjectName(QStringLiteral("tsAquaviario"));
  abas->addTab(dados, QStringLiteral("Aquaviário"));
  auto* vd = new QVBoxLayout(dados);
  auto* f = new QFormLayout;
  DataSet& navio = cdsModalAquaviario;
  f->addRow(QStringLiteral("Valor BC AFRMM"), Ligado<gui::DbNumberEdit>("edtValorBCAFRMM", navio, "VALORBCAFRMM"));
  f->addRow(QStringLiteral("Valor AFRMM"), Ligado<gui::DbNumberEdit>("edtValorAFRMM", navio, "VALORAFRMM"));
  f->addRow(QStringLiteral("Navio"), Ligado<gui::DbEdit>("edtNavio", navio, "NAVIO"));
  auto* viagem = Ligado<gui::DbEdit>("edtNumeroViagem", navio, "NUMEROVIAGEM");
  SoDigitos(viagem);
  f->addRow(QStringLiteral("Número da viagem"), viagem);
  f->addRow(QStringLiteral("Direção"), Combo("lcbDirecao", navio, "DIRECAO", cdsDirecao_));
  f->addRow(QStringLiteral("IRIN"), Ligado<gui::DbEdit>("edtIrin", navio, "IRIN"));
  f->addRow(QStringLiteral("Tipo de Navegação"), Combo("lcbTipoNavegacao", navio, "TIPONAVEGACAO", cdsTipoNavegacao_));
  vd->addLayout(f);
  auto balsas = MontaLista(vd, "Informação Balsa", "Balsa", cdsModalAquaviarioBalsa, false, {"BALSA"}, modelos_);
  auto* fb = new QFormLayout(balsas.grupo);
  auto* balsa = Ligado<gui::DbEdit>("edtBalsa", cdsModalAquaviarioBalsa, "BALSA");
  fb->addRow(QStringLiteral("Balsa"), balsa);

  // ---- containers, each with its seals and documents ----
  auto* cont = new QWidget;
  cont->setObjectName(QStringLiteral("tsDadosContainer"));
  abas->addTab(cont, QStringLiteral("Dados de Container"));
  auto* vc = new QVBoxLayout(cont);
  auto containers = MontaLista(vc, "Informação Container", "Container", cdsModalAquaviarioContainer, true,
                               {"IDENTIFICACAOCONTAINER", "CONTROLE"}, modelos_);
  auto* vg = new QVBoxLayout(containers.grupo);
  auto* fc = new QFormLayout;
  auto* identificacao = Ligado<gui::DbEdit>("edtIdentificacaoContainer", cdsModalAquaviarioContainer,
                                            "IDENTIFICACAOCONTAINER");
  fc->addRow(QStringLiteral("Identificação"), identificacao);
  vg->addLayout(fc);
  auto* filhos = new QHBoxLayout;
  vg->addLayout(filhos, 1);
  auto lacres = MontaLista(filhos, "Lacre", "Lacre", cdsModalAquaviarioContainerLacre, false, {"LACRE"}, modelos_);
  auto* fl = new QFormLayout(lacres.grupo);
  auto* lacre = Ligado<gui::DbEdit>("edtLacre", cdsModalAquaviarioContainerLacre, "LACRE");
  fl->addRow(QStringLiteral("Lacre"), lacre);
  auto documentos = MontaLista(filhos, "Documentos", "Documentos", cdsModalAquaviarioContainerDocumentos, false,
                               {"TIPONOTA", "SERIE", "NUMERODOCUMENTO", "CHAVE", "UNIDADERATEADA"}, modelos_);
  DataSet& docs = cdsModalAquaviarioContainerDocumentos;
  auto* vdoc = new QVBoxLayout(documentos.grupo);
  auto* tipo = new QGroupBox(QStringLiteral("Tipo Documento"));
  tipo->setObjectName(QStringLiteral("rgTipoDocumento"));
  auto* ht = new QHBoxLayout(tipo);
  auto* papel = new QRadioButton(QStringLiteral("Nota Fiscal"));
  papel->setObjectName(QStringLiteral("rbNotaFiscal"));
  auto* eletronica = new QRadioButton(QStringLiteral("Nota Fiscal Eletrônica"));
  eletronica->setObjectName(QStringLiteral("rbNotaFiscalEletronica"));
  ht->addWidget(papel);
  ht->addWidget(eletronica);
  vdoc->addWidget(tipo);
  auto* paginas = new QStackedWidget;
  auto* pPapel = new QWidget;
  auto* fp = new QFormLayout(pPapel);
  auto* serie = Ligado<gui::DbEdit>("edtSerieDocContainer", docs, "SERIE");
  SoDigitos(serie);
  serie->setMaxLength(3);
  fp->addRow(QStringLiteral("Série"), serie);
  fp->addRow(QStringLiteral("Número Documento"), Ligado<gui::DbEdit>("edtNumeroDocContainer", docs, "NUMERODOCUMENTO"));
  fp->addRow(QStringLiteral("Unidade Rateada"), Ligado<gui::DbNumberEdit>("edtUnidadeRateadaNF", docs, "UNIDADERATEADA"));
  auto* pNFe = new QWidget;
  auto* fn = new QFormLayout(pNFe);
  auto* chave = Ligado<gui::DbEdit>("edtChaveDocContainer", docs, "CHAVE");
  SoDigitos(chave);
  fn->addRow(QStringLiteral("Chave Nfe"), chave);
  fn->addRow(QStringLiteral("Unidade Rateada"), Ligado<gui::DbNumberEdit>("edtUnidadeRateadaNFe", docs, "UNIDADERATEADA"));
  paginas->addWidget(pPapel);
  paginas->addWidget(pNFe);
  vdoc->addWidget(paginas);
  // The page follows the document's kind, whichever way it changed.
  auto mostraTipo = [paginas, papel, eletronica, &docs] {
    const bool nfe = docs.Active() && !docs.IsEmpty() && IntDe(docs, "TIPONOTA") != 0;
    const QSignalBlocker b1(papel), b2(eletronica);
    papel->setChecked(!nfe);
    eletronica->setChecked(nfe);
    paginas->setCurrentIndex(nfe ? 1 : 0);
  };
  for (auto* r : {papel, eletronica})
    connect(r, &QRadioButton::clicked, this, [this, r, eletronica, mostraTipo] {
      qv::ui::guarded([&] {
        if (!EmEdicao(&cdsModalAquaviarioContainerDocumentos)) return;
        PoeEm(cdsModalAquaviarioContainerDocumentos, "TIPONOTA", Variant(r == eletronica ? 1 : 0));
        mostraTipo();
      });
    });

  // Barges: three at most.
  connect(balsas.adicionar, &QPushButton::clicked, this, [this, balsas, balsa] {
    qv::ui::guarded([&] {
      if (cdsModalAquaviarioBalsa.RecordCount() >= 3) {
        API::Mensagem("Número Máximo (3) de Balsas atingido", TmErro);
        return;
      }
      cdsModalAquaviarioBalsa.Append();
      balsas.Mostra(true);
      balsa->setFocus();
    });
  });
  LigaLista(this, balsas, cdsModalAquaviarioBalsa);

  // Seals and documents of the container being edited.
  auto cancelaFilhos = [this, lacres, documentos] {
    for (DataSet* ds : {&cdsModalAquaviarioContainerLacre, &cdsModalAquaviarioContainerDocumentos})
      if (EmEdicao(ds)) ds->Cancel();
    lacres.Mostra(false);
    documentos.Mostra(false);
  };
  auto fechaContainer = [this, containers, cancelaFilhos] {
    cancelaFilhos();
    for (DataSet* ds : {&cdsModalAquaviarioContainerLacre, &cdsModalAquaviarioContainerDocumentos})
      FiltraControle(*ds, 0, false);
    containers.Mostra(false);
  };
  mostraEdicao_.push_back([balsas, fechaContainer](bool editando) {
    if (editando) return;
    balsas.Mostra(false);
    fechaContainer();
  });
  balsas.Mostra(false);
  fechaContainer();
  auto abreContainer = [this, containers, identificacao] {
    const auto controle = Controle(cdsModalAquaviarioContainer);
    for (DataSet* ds : {&cdsModalAquaviarioContainerLacre, &cdsModalAquaviarioContainerDocumentos})
      FiltraControle(*ds, controle, true);
    containers.Mostra(true);
    identificacao->setFocus();
  };
  connect(containers.adicionar, &QPushButton::clicked, this, [this, abreContainer] {
    qv::ui::guarded([&] {
      // Any number no other container of the CT-e uses.
      std::int64_t maior = 0;
      for (cdsModalAquaviarioContainer.First(); !cdsModalAquaviarioContainer.Eof(); cdsModalAquaviarioContainer.Next())
        maior = std::max(maior, Controle(cdsModalAquaviarioContainer));
      cdsModalAquaviarioContainer.Append();
      PoeEm(cdsModalAquaviarioContainer, "CONTROLE", Variant(maior + 1));
      abreContainer();
    });
  });
  connect(containers.alterar, &QPushButton::clicked, this, [this, abreContainer] {
    qv::ui::guarded([&] {
      if (cdsModalAquaviarioContainer.IsEmpty()) return;
      cdsModalAquaviarioContainer.Edit();
      abreContainer();
    });
  });
  connect(containers.gravar, &QPushButton::clicked, this, [this, containers, fechaContainer] {
    qv::ui::guarded([&] {
      if (!EmEdicao(&cdsModalAquaviarioContainer)) return;
      if (EmEdicao(&cdsModalAquaviarioContainerLacre)) {
        API::Mensagem("Favor confirmar dados do lacre do container", TmAviso);
        return;
      }
      if (EmEdicao(&cdsModalAquaviarioContainerDocumentos)) {
        API::Mensagem("Favor confirmar dados do documento container", TmAviso);
        return;
      }
      if (!API::Valida(containers.grupo, cdsModalAquaviarioContainer)) return;
      cdsModalAquaviarioContainer.Post();
      fechaContainer();
    });
  });
  connect(containers.cancelar, &QPushButton::clicked, this, [this, fechaContainer] {
    fechaContainer();
    if (EmEdicao(&cdsModalAquaviarioContainer)) {
      // A container given up takes the seals and documents added to it along.
      const bool novo = cdsModalAquaviarioContainer.State() == qv::data::DataSetState::dsInsert;
      const auto controle = Controle(cdsModalAquaviarioContainer);
      cdsModalAquaviarioContainer.Cancel();
      if (novo) ApagaDoControle(controle);
    }
  });
  connect(containers.excluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([&] {
      if (cdsModalAquaviarioContainer.IsEmpty()) return;
      ApagaDoControle(Controle(cdsModalAquaviarioContainer));
      cdsModalAquaviarioContainer.Delete();
    });
  });

  connect(lacres.adicionar, &QPushButton::clicked, this, [this, lacres, lacre] {
    qv::ui::guarded([&] {
      if (!EmEdicao(&cdsModalAquaviarioContainer)) return;
      if (cdsModalAquaviarioContainerLacre.RecordCount() >= 3) {
        API::Mensagem("Número Máximo (3) de Lacre atingido", TmErro);
        return;
      }
      const auto controle = Controle(cdsModalAquaviarioContainer);
      cdsModalAquaviarioContainerLacre.Append();
      PoeEm(cdsModalAquaviarioContainerLacre, "CONTROLE", Variant(controle));
      lacres.Mostra(true);
      lacre->setFocus();
    });
  });
  LigaLista(this, lacres, cdsModalAquaviarioContainerLacre);

  connect(documentos.adicionar, &QPushButton::clicked, this, [this, documentos, mostraTipo, serie] {
    qv::ui::guarded([&] {
      if (!EmEdicao(&cdsModalAquaviarioContainer)) return;
      const auto controle = Controle(cdsModalAquaviarioContainer);
      cdsModalAquaviarioContainerDocumentos.Append();
      PoeEm(cdsModalAquaviarioContainerDocumentos, "TIPONOTA", Variant(0));
      PoeEm(cdsModalAquaviarioContainerDocumentos, "CONTROLE", Variant(controle));
      documentos.Mostra(true);
      mostraTipo();
      serie->setFocus();
    });
  });
  LigaLista(this, documentos, docs, [this] { return ValidaDocumentoContainer(); });
}

bool TForm_Cadastro_CTe::ValidaDocumentoContainer() {
  const DataSet& d = cdsModalAquaviarioContainerDocumentos;
  bool ok = true;
  if (IntDe(d, "TIPONOTA") != 0) {
    if (TxtDe(d, "CHAVE").empty()) {
      API::Mensagem("Preencha a chave do documento", TmAviso);
      ok = false;
    }
  } else {
    if (TxtDe(d, "SERIE").empty()) {
      API::Mensagem("Preencha o número de série", TmAviso);
      ok = false;
    }
    if (TxtDe(d, "NUMERODOCUMENTO").empty()) {
      API::Mensagem("Preencha o número do documento", TmAviso);
      ok = false;
    }
  }
  return ok;
}

void TForm_Cadastro_CTe::ApagaDoControle(std::int64_t controle) {
  for (DataSet* ds : {&cdsModalAquaviarioContainerLacre, &cdsModalAquaviarioContainerDocumentos}) {
    FiltraControle(*ds, 0, false);
    for (ds->First(); !ds->Eof();)
      if (Controle(*ds) == controle) ds->Delete();
      else ds->Next();
  }
}

}  // namespace qv::cte
