#include "app/cadastros/Form_Cadastro_Configuracao.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <variant>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/login/ControleLogin.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/PesquisaTipada.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "app/cadastros/CarregaCombosTovanel.h"
#include "app/cadastros/Form_SelecionaCertificado.h"
#include "app/cadastros/Logado.h"

namespace qv::app {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSet;

namespace configuracao_detail {

bool Mostra(const TPaginaConfiguracao& p, const std::string& chave) {
  if (!p.filtro) return true;
  const std::string_view f(p.filtro);
  const bool nega = f.starts_with('!');
  const QString alvo = QString::fromUtf8(nega ? f.substr(1) : f);
  const bool contem = QString::fromStdString(chave).contains(alvo, Qt::CaseInsensitive);
  return nega ? !contem : contem;
}

// The record of a section: one field per key, typed as the key is.
void CriaRegistro(DataSet& ds, const DefinicaoSecao& def) {
  using enum qv::data::TFieldType;
  for (const auto& c : def.campos) {
    switch (c.tipo) {
      case TipoCampoSecao::Int: ds.AddFieldDef(c.chave, ftLargeint); break;
      case TipoCampoSecao::Real: ds.AddFieldDef(c.chave, ftFloat); break;
      case TipoCampoSecao::Bool: ds.AddFieldDef(c.chave, ftBoolean); break;
      case TipoCampoSecao::Zip: ds.AddFieldDef(c.chave, ftMemo); break;
      default: ds.AddFieldDef(c.chave, ftMemo); break;
    }
  }
  ds.CreateDataSet();
  // The writer packs the fields tagged 1.
  for (const auto& c : def.campos)
    if (c.tipo == TipoCampoSecao::Zip) ds.FieldByName(c.chave).Tag = 1;
}

// A cost centre as the Tovanel page looks it up: active ones only.
class TCentroCustoPesquisa : public qv::core::TClasseBase {
 public:
  TCentroCustoPesquisa() : TClasseBase("TCentroCusto") {}
};

// The documents whose production issue fixes a kind's environment: class, status field and the
// statuses that do not count, and the class of its voided numbers.
struct DocumentoAmbiente {
  const char* coluna;
  const char* classe;
  const char* status;
  const char* ignorados;
  const char* inutilizadas;
};

const std::vector<DocumentoAmbiente>& DocumentosAmbiente() {
  static const std::vector<DocumentoAmbiente> d{
      {"NFE", "TNFe", "STATUS", "('G')", "TNFeInutilizada"},
      {"NFSE", "TNFSe", "SITUACAO", "('0')", "TNFSeInutilizada"},
      {"CTE", "TCte", "STATUS", "('G', 'N')", "TCteInutilizado"},
      {"CTEOS", "TCTeOS", "STATUS", "('G')", "TCTeOSInutilizado"},
      {"MDFE", "TMDFe", "STATUS", "('G', 'N')", nullptr},
  };
  return d;
}

// Whether the logged company has a row of `classe` in production (with a status that counts).
bool EmProducao(const char* classe, const char* status, const char* ignorados) {
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(classe);
  const std::string c(classe);
  std::string sql = "SELECT " + c + ".CODIGO FROM " + c + " WHERE " + c + ".AMBIENTE = 1";
  if (objeto->CampoExiste("CODEMPRESA")) sql += " AND " + c + ".CODEMPRESA = " + std::to_string(logado::Empresa());
  if (status) sql += " AND " + c + "." + status + " NOT IN " + ignorados;
  const Variant v = qv::core::GatewaySQL().ValorImediato(objeto->ConverteClasseToSQL(sql + " LIMIT 1"), classe);
  return !v.IsEmptyOrNull();
}

}  // namespace configuracao_detail

using namespace configuracao_detail;

// A fiscal page's environment chosen: checked once the change is through.
class TForm_Cadastro_Configuracao::Observador : public qv::data::DataSetObserver {
 public:
  Observador(TForm_Cadastro_Configuracao& j, std::string coluna) : j_(j), coluna_(std::move(coluna)) {}
  void RecordChanged(DataSet& ds, int campo) override {
    if (j_.carregando_ || campo < 0 || campo >= ds.FieldCount() || ds.Fields(campo).FieldName() != "ambiente") return;
    if (ds.Fields(campo).AsInteger() != 2) return;
    QTimer::singleShot(0, &j_, [this] { qv::ui::guarded([&] { j_.VerificaDocumentoProducao(coluna_); }); });
  }

 private:
  TForm_Cadastro_Configuracao& j_;
  std::string coluna_;
};


const std::vector<TPaginaConfiguracao>& TForm_Cadastro_Configuracao::Paginas() {
  static const std::vector<TPaginaConfiguracao> p{
      {"Dados", {"CERTIFICADO", "PROXY"}},
      {"Email", {"EMAIL"}},
      {"CT-e", {"CTE"}},
      {"MDF-e", {"MDFE"}},
      {"Entrada de Notas", {"ENTRADANOTA"}, "!produto"},
      {"NF-e", {"NFE"}},
      {"NFSe", {"NFSE"}},
      {"CT-e OS", {"CTEOS"}},
      {"Pedido", {"PEDIDO"}},
      {"Orcamento", {"ORCAMENTO"}},
      {"Controle Viagens", {"CONTROLEVIAGENS"}},
      {"Comissão", {"COMISSAO"}},
      {"Ordem Serviço", {"ORDEMSERVICO"}},
      {"Consignação", {"CONSIGNACAO"}},
      {"Forma Pagamento Mervo PDV", {"FORMAPAGMERVOPDV"}},
      {"Título Receber", {"TITULORECEBER"}},
      {"Títulos Pagar", {"TITULOPAGAR"}},
      {"Carteira Digital", {"PICPAY"}},
      {"Imendes(Auditoria)", {"IMENDES"}},
      {"Tray", {"TRAY"}},
      {"Cheque à Pagar", {"CHEQUEPAGAR"}},
      {"Produto", {"ENTRADANOTA"}, "produto"},
      {"Tovanel Bank", {"TOVANEL"}},
      {"Romaneio", {"ROMANEIO"}},
  };
  return p;
}

const std::vector<TPlanoContaConfiguracao>& TForm_Cadastro_Configuracao::PlanosConta() {
  static const std::vector<TPlanoContaConfiguracao> m{
      {"PEDIDO", "codplanocontarecdinheiro", "codigoplanocontarecdinheiro", "descricaoplanocontarecdinheiro", "E"},
      {"CONSIGNACAO", "codplanocontarecdinheiro", "codigoplanocontarecdinheiro", "descricaoplanocontarecdinheiro", "E"},
      {"ORDEMSERVICO", "codplanocontarecdinheiro", "codigoplanocontarecdinheiro", "descricaoplanocontarecdinheiro", "E"},
      {"COMISSAO", "codplanocontapagcomissao", "codigoplanocontapagcomissao", "descricaoplanocontapagcomissao", "S"},
      {"FORMAPAGMERVOPDV", "codplanocontamervopdvcheque", "codigoplanocontamervopdvcheque",
       "descplanocontamervopdvcheque", "E"},
      {"FORMAPAGMERVOPDV", "codplanocontamervopdvnotas", "codigoplanocontamervopdvnotas", "descplanocontamervopdvnotas",
       "E"},
      {"FORMAPAGMERVOPDV", "codplanocontamervopdvcarteirasdigitais", "codigoplanocontamervopdvcarteirasdigitais",
       "descplanocontamervopdvcarteirasdigitais", "E"},
      {"FORMAPAGMERVOPDV", "codplanocontamervopdvtransferenciabancaria",
       "codigoplanocontamervopdvtransferenciabancaria", "descplanocontamervopdvtransferenciabancaria", "E"},
      {"PICPAY", "planodecontas", "codexternoplanodecontas", "descricaoplanoconta", "E"},
      {"TOVANEL", "PlanoContas", "PlanoContasCodigo", "PlanoContasDescricao", "E"},
      {"TOVANEL", "PlanoContasTaxa", "PlanoContasTaxaCodigo", "PlanoContasTaxaDescricao", "S"},
  };
  return m;
}

void TForm_Cadastro_Configuracao::EscolhePlanoConta(const TPlanoContaConfiguracao& membro) {
  DataSet& ds = *secoes_.at(membro.coluna);
  if (!ds.Active() || ds.IsEmpty()) return;
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Pesquisa_PlanoConta");
  if (!entrada) throw qv::core::AppError(qv::core::gui::TRegistroJanelas::kIndisponivel);
  std::unique_ptr<QWidget> janela(entrada->fabrica(this));
  auto* dialogo = qobject_cast<QDialog*>(janela.get());
  if (!dialogo) throw qv::core::AppError(qv::core::gui::TRegistroJanelas::kIndisponivel);
  QMetaObject::invokeMethod(dialogo, "Pesquisar", Qt::DirectConnection, Q_ARG(std::string, std::string(membro.tipo)));
  dialogo->exec();
  QStringList r;
  QMetaObject::invokeMethod(dialogo, "Resultado", Qt::DirectConnection, Q_RETURN_ARG(QStringList, r));
  if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
  const qlonglong id = r.size() == 3 ? r[0].toLongLong() : 0;
  if (id < 1) {
    for (const char* campo : {membro.identificador, membro.codigo, membro.descricao})
      if (auto* f = ds.FindField(campo)) f->Clear();
    return;
  }
  if (auto* f = ds.FindField(membro.identificador)) f->SetValue(Variant(std::int64_t{id}));
  if (auto* f = ds.FindField(membro.codigo)) f->SetAsString(r[1].toStdString());
  if (auto* f = ds.FindField(membro.descricao)) f->SetAsString(r[2].toStdString());
}

void TForm_Cadastro_Configuracao::EscolhePastaPDF(const std::string& coluna) {
  DataSet& ds = *secoes_.at(coluna);
  if (!ds.Active() || ds.IsEmpty()) return;
  static const std::map<std::string, const char*> pastas{
      {"NFE", "NFe"}, {"NFSE", "NFSe"}, {"CTE", "CTe"}, {"CTEOS", "CTeOS"}, {"MDFE", "MDFe"}};
  const auto it = pastas.find(coluna);
  const QString inicial =
      QString::fromStdString((qv::os::InstallRoot::Caminho() / "DFe" / (it == pastas.end() ? "" : it->second) / "PDF").string());
  const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Escolha uma pasta"), inicial);
  if (pasta.isEmpty()) return;
  if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
  ds.FieldByName("CaminhoPDF").SetAsString(QDir::toNativeSeparators(pasta + '/').toStdString());
}

const std::vector<const char*>& TForm_Cadastro_Configuracao::SecoesGravadas() {
  static const std::vector<const char*> s{"CERTIFICADO", "PROXY",           "EMAIL",         "CTE",          "MDFE",
                                          "NFE",         "NFSE",            "CTEOS",         "PEDIDO",       "COMISSAO",
                                          "ORDEMSERVICO", "CONSIGNACAO",    "FORMAPAGMERVOPDV", "CONTROLEVIAGENS",
                                          "TITULORECEBER", "PICPAY",        "ORCAMENTO",     "IMENDES",      "TRAY",
                                          "CHEQUEPAGAR", "ENTRADANOTA",     "TITULOPAGAR",   "TOVANEL",      "ROMANEIO"};
  return s;
}

TForm_Cadastro_Configuracao::TForm_Cadastro_Configuracao(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Configuracao"));
  setWindowTitle(QStringLiteral("Configurações por Modulo"));
  NomeClasse = "TEmpresa";
  SetExibePesquisa(true);
  for (const char* nome : {"BT_INSERIR", "BT_EXCLUIR"})
    if (auto* b = findChild<QToolButton*>(QString::fromLatin1(nome))) b->hide();

  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger);
  cdsPesquisa.AddFieldDef("RAZAO", qv::core::ftString, 80);
  cdsPesquisa.AddFieldDef("CNPJ", qv::core::ftString, 20);
  cdsPesquisa.AddFieldDef("TELEFONE", qv::core::ftString, 15);
  cdsPesquisa.AddFieldDef("TIPOIMPOSTO", qv::core::ftInteger);
  cdsPesquisa.CreateDataSet();
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("RAZAO").DisplayLabel = "Razão Social";
  cdsPesquisa.FieldByName("TELEFONE").DisplayLabel = "Telefone";
  cdsPesquisa.FieldByName("TIPOIMPOSTO").DisplayLabel = "Regime";

  {
    auto conta = qv::core::TRegistroClasses::CriaOuGenerica("TConta");
    conta->SetFiltro("ATIVO", qv::core::tcIgual, Variant(std::string("S")), {}, true);
    conta->SetFiltro("CHAVE_PIX", qv::core::tcDiferente, Variant(std::string("")), {}, true);
    cdsContaPix.AddFieldDef("CODIGO", qv::core::ftInteger);
    cdsContaPix.AddFieldDef("DESCRICAO", qv::core::ftString, 120);
    cdsContaPix.AddFieldDef("CHAVE_PIX", qv::core::ftString, 200);
    cdsContaPix.CreateDataSet();
    for (const auto& o : conta->BDToList()) {
      if (o->GetCampo("CHAVE_PIX").AsString().empty()) continue;
      cdsContaPix.Append();
      for (const char* campo : {"CODIGO", "DESCRICAO", "CHAVE_PIX"}) cdsContaPix.FieldByName(campo).SetValue(o->GetCampo(campo));
      cdsContaPix.Post();
    }
  }

  TEmpresaConfiguracao padrao;
  for (const char* coluna : SecoesGravadas()) {
    auto ds = std::make_unique<DataSet>();
    CriaRegistro(*ds, padrao.SecaoDaColuna(coluna)->Definicao());
    secoes_[coluna] = std::move(ds);
  }

  using namespace qv::core::gui;
  auto* raiz = new QVBoxLayout(PaginaDados());
  paginas_ = new QTabWidget;
  paginas_->setObjectName(QStringLiteral("pcConfiguracao"));
  paginas_->setUsesScrollButtons(true);
  raiz->addWidget(paginas_);
  for (const auto& pagina : Paginas()) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    auto* vbox = new QVBoxLayout(conteudo);
    for (const char* coluna : pagina.colunas) {
      DataSet& ds = *secoes_.at(coluna);
      const DefinicaoSecao& def = padrao.SecaoDaColuna(coluna)->Definicao();
      const std::string_view c(coluna);
      auto* grupo = new QGroupBox(c == "CERTIFICADO" ? QStringLiteral("Certificado Digital")
                                  : c == "PROXY"     ? QStringLiteral("WebServices")
                                                     : QString::fromUtf8(pagina.legenda));
      auto* form = new QFormLayout(grupo);
      form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
      for (const auto& c : def.campos) {
        if (!Mostra(pagina, c.chave)) continue;
        QWidget* editor = nullptr;
        const QString nome = QStringLiteral("cfg_%1_%2").arg(QString::fromLatin1(coluna), QString::fromStdString(c.chave));
        switch (c.tipo) {
          case TipoCampoSecao::Bool: {
            auto* e = new DbCheckBox;
            e->SetDataBinding(&ds, c.chave);
            editor = e;
            break;
          }
          case TipoCampoSecao::Int:
            if (std::string_view(coluna) == "TOVANEL" && c.chave == "ContaRecebimento") {
              auto* e = new DbLookupCombo;
              e->SetLookup(&cdsContaPix, "CODIGO", "DESCRICAO");
              e->SetDataBinding(&ds, c.chave);
              editor = e;
              break;
            }
            [[fallthrough]];
          case TipoCampoSecao::Real: {
            auto* e = new DbNumberEdit;
            e->SetDataBinding(&ds, c.chave);
            editor = e;
            break;
          }
          case TipoCampoSecao::Zip: {
            auto* e = new DbMemo;
            e->SetDataBinding(&ds, c.chave);
            e->setMaximumHeight(90);
            editor = e;
            break;
          }
          default: {
            DataSet* tipos = nullptr;
            if (std::string_view(coluna) == "TOVANEL") {
              if (c.chave == "TipoMulta") tipos = &cdsTipoMulta;
              else if (c.chave == "TipoJuros") tipos = &cdsTipoJuros;
              else if (c.chave == "TipoReducao") tipos = &cdsTipoReducao;
              else if (c.chave == "TipoDesconto") tipos = &cdsTipoDesconto;
            }
            if (tipos) {
              TCarregaCombosTovanel::CriaLista(*tipos);
              auto* e = new DbLookupCombo;
              e->SetLookup(tipos, "CODIGO", "DESCRICAO");
              e->SetDataBinding(&ds, c.chave);
              editor = e;
              break;
            }
            auto* e = new DbEdit;
            e->SetDataBinding(&ds, c.chave);
            // A secret is only ever shown masked.
            if (c.tipo == TipoCampoSecao::Seg) e->setEchoMode(QLineEdit::Password);
            editor = e;
            break;
          }
        }
        editor->setObjectName(nome);
        const TPlanoContaConfiguracao* plano = nullptr;
        for (const auto& m : PlanosConta())
          if (std::string_view(m.coluna) == coluna && c.chave == m.codigo) plano = &m;
        const bool pastaPdf = c.chave == "CaminhoPDF";
        const bool centroCusto = std::string_view(coluna) == "TOVANEL" &&
                                 (c.chave == "CentroCustoCodigoExterno" || c.chave == "CentroCustoTaxaCodigoExterno");
        if (centroCusto) {
          const bool taxa = c.chave == "CentroCustoTaxaCodigoExterno";
          auto* linha = new QHBoxLayout;
          linha->addWidget(editor, 1);
          auto* escolhe = new QToolButton;
          escolhe->setObjectName(nome + QStringLiteral("_btn"));
          escolhe->setText(QStringLiteral("..."));
          linha->addWidget(escolhe);
          auto* texto = static_cast<QLineEdit*>(editor);
          connect(escolhe, &QToolButton::clicked, this, [this, taxa] {
            qv::ui::guarded([&] { BuscaCentroCusto(taxa, Variant(), true); });
          });
          connect(texto, &QLineEdit::returnPressed, this, [this, taxa, texto] {
            qv::ui::guarded([&] { BuscaCentroCusto(taxa, Variant(texto->text().trimmed().toStdString()), false); });
          });
          form->addRow(QString::fromStdString(c.chave), linha);
          continue;
        }
        if (plano || pastaPdf) {
          auto* linha = new QHBoxLayout;
          linha->addWidget(editor, 1);
          auto* escolhe = new QToolButton;
          escolhe->setObjectName(nome + QStringLiteral("_btn"));
          escolhe->setText(QStringLiteral("..."));
          const std::string col(coluna);
          connect(escolhe, &QToolButton::clicked, this, [this, plano, col] {
            qv::ui::guarded([&] {
              if (plano) EscolhePlanoConta(*plano);
              else EscolhePastaPDF(col);
            });
          });
          linha->addWidget(escolhe);
          form->addRow(QString::fromStdString(c.chave), linha);
          continue;
        }
        if (std::string_view(coluna) == "CERTIFICADO" && c.chave == "serie") {
          auto* linha = new QHBoxLayout;
          linha->addWidget(editor, 1);
          auto* escolhe = new QToolButton;
          escolhe->setObjectName(QStringLiteral("btnSelecionaCertificado"));
          escolhe->setText(QStringLiteral("..."));
          connect(escolhe, &QToolButton::clicked, this, [this] { qv::ui::guarded([&] { SelecionaCertificado(); }); });
          linha->addWidget(escolhe);
          form->addRow(QString::fromStdString(c.chave), linha);
          continue;
        }
        form->addRow(QString::fromStdString(c.chave), editor);
      }
      vbox->addWidget(grupo);
    }
    vbox->addStretch(1);
    area->setWidget(conteudo);
    paginas_->addTab(area, QString::fromUtf8(pagina.legenda));
  }
  for (const auto& d : DocumentosAmbiente()) {
    auto obs = std::make_unique<Observador>(*this, d.coluna);
    secoes_.at(d.coluna)->AddObserver(obs.get());
    observadores_[d.coluna] = std::move(obs);
  }
}

TForm_Cadastro_Configuracao::~TForm_Cadastro_Configuracao() {
  for (const auto& d : DocumentosAmbiente())
    if (auto* ds = Secao(d.coluna)) ds->RemoveObserver(observadores_[d.coluna].get());
  qv::core::gui::DesligaEditores(this);
}

DataSet* TForm_Cadastro_Configuracao::Secao(const std::string& coluna) {
  auto it = secoes_.find(coluna);
  return it == secoes_.end() ? nullptr : it->second.get();
}

void TForm_Cadastro_Configuracao::Editar() {
  if (!AntesDeEditar()) throw qv::core::SilentAbort();
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) throw qv::core::SilentAbort();
  const std::int64_t empresa = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar"));
  if (salvar) salvar->setVisible(true);
  if (empresa != logado::Empresa()) {
    API::Mensagem("Só é permitido alterar dados da empresa logada, não é permitido alterar dados de outra empresa, "
                  "apenas consultar!",
                  TMensagem::TmAdvertencia);
    if (salvar) salvar->setVisible(false);
  }
  struct Espera {
    Espera() { API::TelaEspera(true, "Obtendo dados, aguarde..."); }
    ~Espera() { API::TelaEspera(false); }
  } espera;
  // The provider's kinds first: a failure there leaves the lists empty, the load goes on.
  try {
    TCarregaCombosTovanel().Multa(cdsTipoMulta).Juros(cdsTipoJuros).Reducao(cdsTipoReducao).Desconto(cdsTipoDesconto);
  } catch (const std::exception& e) {
    API::Mensagem(std::string("Não foi possível obter os tipos da Tovanel: ") + e.what(), TMensagem::TmAdvertencia);
  }
  auto configuracao = std::make_unique<TEmpresaConfiguracao>();
  configuracao->Ler(empresa, tpDocTODOS);
  struct Carregando {
    bool& b;
    explicit Carregando(bool& v) : b(v) { b = true; }
    ~Carregando() { b = false; }
  } carregando(carregando_);
  for (const auto& d : DocumentosAmbiente())
    if (auto* w = findChild<QWidget*>(QStringLiteral("cfg_%1_ambiente").arg(QString::fromLatin1(d.coluna))))
      w->setEnabled(true);
  for (const char* coluna : SecoesGravadas()) {
    DataSet& ds = *secoes_.at(coluna);
    const TSecaoConfiguracao& secao = *configuracao->SecaoDaColuna(coluna);
    if (ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert) ds.Cancel();
    ds.EmptyDataSet();
    ds.Append();
    for (int i = 0; i < secao.QtdeCampos(); ++i) {
      const auto& def = secao.Definicao().campos[static_cast<std::size_t>(i)];
      qv::data::Field* f = ds.FindField(def.chave);
      if (!f) continue;
      // A packed text is shown as the user wrote it; the writer packs it again.
      if (def.tipo == TipoCampoSecao::Zip && !secao.Texto(i).empty())
        f->SetAsString(qv::core::API::DecodeAndDecompressString(secao.Texto(i)));
      else
        std::visit([&](const auto& v) { f->SetValue(Variant(v)); }, secao.Valor(i));
    }
    ds.Post();
    ds.Edit();
  }
  configuracao_ = std::move(configuracao);
  empresa_ = empresa;
  Incluindo = configuracao_->Codigo() < 1;
  DepoisDeDeEditar();
  Editando();
}

void TForm_Cadastro_Configuracao::SelecionaCertificado() {
  DataSet& ds = *secoes_.at("CERTIFICADO");
  if (!ds.Active() || ds.IsEmpty()) return;
  std::string serie, vencimento;
  if (!TForm_SelecionaCertificado::Seleciona(ds.FieldByName("senha").AsString(), serie, vencimento, this)) return;
  if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
  ds.FieldByName("serie").SetAsString(serie);
  ds.FieldByName("vencimento").SetAsString(vencimento);
}

void TForm_Cadastro_Configuracao::BuscaCentroCusto(bool taxa, const Variant& codigo, bool botao) {
  DataSet& t = *secoes_.at("TOVANEL");
  if (!t.Active() || t.IsEmpty()) return;
  qv::core::gui::TPesquisaFields<TCentroCustoPesquisa> pesquisa;
  pesquisa.AddFiltro("ATIVO", qv::core::tcIgual, true, Variant(std::string("S")))
      .AddFiltro("CODEMPRESA", qv::core::tcIgual, true, Variant(logado::Empresa()))
      .AddField("CODIGO", t, taxa ? "CentroCustoTaxa" : "CentroCusto")
      .AddField("CODIGOEXTERNO", t, taxa ? "CentroCustoTaxaCodigoExterno" : "CentroCustoCodigoExterno")
      .AddField("DESCRICAO", t, taxa ? "CentroCustoTaxaDescricao" : "CentroCustoDescricao")
      .AddMensagem("Centro de Custo não encontrado");
  pesquisa.Busca(codigo, botao);
}

bool TForm_Cadastro_Configuracao::VerificaDocumentoProducao(const std::string& coluna) {
  DataSet* ds = Secao(coluna);
  if (!ds || !ds->Active() || ds->IsEmpty() || ds->FieldByName("ambiente").AsInteger() != 2) return true;
  for (const auto& d : DocumentosAmbiente()) {
    if (coluna != d.coluna) continue;
    if (!EmProducao(d.classe, d.status, d.ignorados) && !(d.inutilizadas && EmProducao(d.inutilizadas, nullptr, nullptr)))
      return true;
    carregando_ = true;
    if (ds->State() == qv::data::DataSetState::dsBrowse) ds->Edit();
    ds->FieldByName("ambiente").SetValue(Variant(std::int64_t{1}));
    carregando_ = false;
    if (auto* w = findChild<QWidget*>(QStringLiteral("cfg_%1_ambiente").arg(QString::fromStdString(coluna))))
      w->setEnabled(false);
    API::Mensagem("Já existe documento emitido em produção!", TMensagem::TmErro);
    return false;
  }
  return true;
}

void TForm_Cadastro_Configuracao::Incluir() { Salva(); }
void TForm_Cadastro_Configuracao::Gravar() { Salva(); }

std::vector<std::string> TForm_Cadastro_Configuracao::ValidaTovanel(DataSet& t) {
  std::vector<std::string> faltam;
  if (!t.Active() || t.IsEmpty() || !t.FieldByName("Integrado").AsBoolean()) return faltam;
  auto zero = [&](const char* campo) { return t.FieldByName(campo).IsNull() || t.FieldByName(campo).AsInteger() == 0; };
  if (zero("ContaRecebimento")) faltam.push_back("Conta Pix não informada!");
  if (zero("PlanoContasTaxa")) faltam.push_back("Plano Contas Taxas não informado!");
  if (zero("PlanoContas")) faltam.push_back("Plano Contas não informado!");
  if (QString::fromStdString(t.FieldByName("ContaTovanel").AsString()).trimmed().isEmpty()) faltam.push_back("ID da conta PIX não informada!");
  if (zero("CentroCusto")) faltam.push_back("Centro Custo não informado!");
  if (zero("CentroCustoTaxa")) faltam.push_back("Centro Custo Taxa não informado!");
  return faltam;
}

bool TForm_Cadastro_Configuracao::ChavePix() {
  DataSet& t = *secoes_.at("TOVANEL");
  if (!t.Active() || t.IsEmpty()) return true;
  if (t.State() == qv::data::DataSetState::dsBrowse) t.Edit();
  const auto conta = t.FieldByName("ContaRecebimento").AsInteger();
  if (conta > 0 && cdsContaPix.Active() && cdsContaPix.Locate("CODIGO", {Variant(std::int64_t{conta})})) {
    t.FieldByName("Chave").SetAsString(cdsContaPix.FieldByName("CHAVE_PIX").AsString());
    return true;
  }
  // Never another account's key: without a Pix account there is no key.
  t.FieldByName("Chave").Clear();
  if (conta > 0 && t.FieldByName("Integrado").AsBoolean()) {
    API::Mensagem("Conta Pix não informada!", TMensagem::TmAdvertencia);
    return false;
  }
  return true;
}

void TForm_Cadastro_Configuracao::Salva() {
  if (!configuracao_) throw qv::core::SilentAbort();
  if (const auto faltam = ValidaTovanel(*secoes_.at("TOVANEL")); !faltam.empty()) {
    std::string texto;
    for (const auto& l : faltam) texto += l + "\n";
    API::CaixaMensagem(texto, "Tovanel", {"OK"}, TMensagem::TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  if (!ChavePix()) throw qv::core::SilentAbort();
  try {
    for (const char* coluna : SecoesGravadas()) configuracao_->MontaJsonSecao(*secoes_.at(coluna), coluna);
    configuracao_->Salva();
  } catch (...) {
    // The user's values stay in the records, ready for another try.
    for (auto& [coluna, ds] : secoes_)
      if (ds->Active() && !ds->IsEmpty() && ds->State() == qv::data::DataSetState::dsBrowse) ds->Edit();
    throw;
  }
  ValorCampoChaveMasterEmEdicao = empresa_;
  if (empresa_ == logado::Empresa()) TControleLogin::RecarregaConfiguracaoEmpresa(empresa_);
  configuracao_.reset();
}

}  // namespace qv::app
