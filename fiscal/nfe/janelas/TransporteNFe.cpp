// The NF-e's transport: the carrier and its vehicle looked up in the registers, and the freight
// mode. The carrier's document and state registration are shown beside it, never stored with the
// note.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/RegistroJanelas.h"
#include "core/base/Erros.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_Veiculos_Transportador_NFe.h"
#include "fiscal/nfe/janelas/GruposItemNFe.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;

namespace {

// The freight modes in the order of the radio group, with their values.
constexpr struct {
  int valor;
  const char* legenda;
} kModalidades[] = {{0, "Frete por conta do Remetente (CIF)"},
                    {1, "Frete por conta do Destinatário (FOB)"},
                    {2, "Por conta de Terceiros"},
                    {3, "Transporte Próprio por conta do Remetente"},
                    {4, "Transporte Próprio por conta do Destinatário"},
                    {9, "Sem Ocorrência de Transporte"}};

std::string Campo(const TClasseBase& o, const char* nome) {
  return std::string(qv::text::Apara(o.GetCampo(nome).AsString()));
}

// The register row of that external code; with the button, or when the code names none, the one
// picked in the search over the register (its fixed filters kept).
std::unique_ptr<TClasseBase> PorCodigoOuPesquisa(std::unique_ptr<TClasseBase> busca, const std::string& codigo,
                                                 bool botao) {
  const auto numero = botao ? std::nullopt : Variant(codigo).TryInt64();
  if (numero) {
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(*numero));
    if (busca->Read()) return busca;
    busca->LimpaFiltro();
  }
  return qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
}

// A plate box with nothing typed shows only its mask's dash.
bool PlacaVazia(const std::string& placa) {
  const auto t = qv::text::Apara(placa);
  return t.empty() || t == "-";
}

}  // namespace

QWidget* TForm_Cadastro_NFe::MontaTransporte() {
  using qv::core::gui::DbEdit;
  using qv::core::gui::EditorLigado;
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  auto* transportador = new QGroupBox(QStringLiteral("Transportador"));
  auto* g = new QGridLayout(transportador);

  // The carrier's code: digits only; Enter looks it up (a blank box clears the carrier), the button
  // opens the search of carriers.
  auto* codigo = new QLineEdit;
  codigo->setObjectName(QStringLiteral("edtbtnCodTransportador"));
  codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo));
  qv::core::gui::AoInformarCodigo(codigo, [this, codigo] {
    if (!Alterando) return;
    const std::string t(qv::text::Apara(StdStr(codigo->text())));
    if (t.empty()) LimpaTransportador();
    else PesquisaTransportadora(t, false);
  });
  auto* pesquisa = new QToolButton;
  pesquisa->setObjectName(QStringLiteral("btnPesquisaTransportador"));
  pesquisa->setText(QStringLiteral("..."));
  connect(pesquisa, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { if (Alterando) PesquisaTransportadora({}, true); }); });
  auto* caixa = new QHBoxLayout;
  caixa->addWidget(codigo, 1);
  caixa->addWidget(pesquisa);
  auto* nome = EditorLigado<DbEdit>("edNomeTransportador", cdsDados, "NOMETRANSPORTADOR");
  nome->setReadOnly(true);
  edtDocumentoTransportador_ = new QLineEdit;
  edtDocumentoTransportador_->setObjectName(QStringLiteral("edtCnpjCpfTransportador"));
  edtDocumentoTransportador_->setReadOnly(true);
  edtIETransportador_ = new QLineEdit;
  edtIETransportador_->setObjectName(QStringLiteral("edtIETransportador"));
  edtIETransportador_->setReadOnly(true);
  g->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
  g->addLayout(caixa, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Nome")), 0, 2);
  g->addWidget(nome, 0, 3, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("CNPJ/CPF")), 1, 0);
  g->addWidget(edtDocumentoTransportador_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Inscrição Estadual")), 1, 2);
  g->addWidget(edtIETransportador_, 1, 3);

  // The plate: Enter looks the vehicle up, or clears the plate when nothing was typed.
  edtPlacaVeiculo_ = EditorLigado<DbEdit>("edtbtnPlacaVeiculo", cdsDados, "PLACAVEICULONF");
  edtPlacaVeiculo_->setInputMask(QStringLiteral(">AAA-9A99;_"));
  qv::core::gui::AoInformarCodigo(edtPlacaVeiculo_, [this] {
    if (!Alterando) return;
    const std::string t = StdStr(edtPlacaVeiculo_->text().remove(QLatin1Char('_')));
    if (PlacaVazia(t)) GravaCampo(cdsDados, "PLACAVEICULONF", Variant::Null());
    else PesquisaVeiculo(t, false);
  });
  auto* pesquisaPlaca = new QToolButton;
  pesquisaPlaca->setObjectName(QStringLiteral("btnPesquisaVeiculo"));
  pesquisaPlaca->setText(QStringLiteral("..."));
  connect(pesquisaPlaca, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { if (Alterando) PesquisaVeiculo({}, true); }); });
  auto* placa = new QHBoxLayout;
  placa->addWidget(edtPlacaVeiculo_, 1);
  placa->addWidget(pesquisaPlaca);
  auto* uf = EditorLigado<DbEdit>("edUFPlacaVeiculo", cdsDados, "UFPLACAVEICULONF");
  qv::core::gui::Maiusculas(uf);
  uf->setMaxLength(2);
  g->addWidget(new QLabel(QStringLiteral("Placa")), 2, 0);
  g->addLayout(placa, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("UF")), 2, 2);
  g->addWidget(uf, 2, 3);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(5, 1);
  v->addWidget(transportador);

  std::vector<std::pair<int, QString>> modalidades;
  for (const auto& m : kModalidades) modalidades.emplace_back(m.valor, QString::fromUtf8(m.legenda));
  // The delivery and pick-up places, any person of the network.
  auto* locais = new QGroupBox(QStringLiteral("Local de Entrega / Retirada"));
  auto* lg = new QGridLayout(locais);
  const struct {
    const char* rotulo;
    const char* caixa;
    const char* botao;
    const char* nome;
    const char* campoNome;
    void (TForm_Cadastro_NFe::*pesquisa)(const std::string&, bool);
  } locaisNota[] = {
      {"Entrega", "edtbtnCodEntrega", "btnPesquisaEntrega", "edNomeEntrega", "NOMEENTREGA",
       &TForm_Cadastro_NFe::PesquisaEntrega},
      {"Retirada", "edtbtnCodRetirada", "btnPesquisaRetirada", "edNomeRetirada", "NOMERETIRADA",
       &TForm_Cadastro_NFe::PesquisaRetirada},
  };
  int linha = 0;
  for (const auto& l : locaisNota) {
    auto* caixaLocal = new QLineEdit;
    caixaLocal->setObjectName(QString::fromLatin1(l.caixa));
    caixaLocal->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), caixaLocal));
    const auto pesquisa = l.pesquisa;
    qv::core::gui::AoInformarCodigo(caixaLocal, [this, caixaLocal, pesquisa] {
      const std::string t(qv::text::Apara(StdStr(caixaLocal->text())));
      if (Alterando && !t.empty()) (this->*pesquisa)(t, false);
    });
    auto* botaoLocal = new QToolButton;
    botaoLocal->setObjectName(QString::fromLatin1(l.botao));
    botaoLocal->setText(QStringLiteral("..."));
    connect(botaoLocal, &QToolButton::clicked, this, [this, pesquisa] {
      qv::ui::guarded([this, pesquisa] {
        if (Alterando) (this->*pesquisa)({}, true);
      });
    });
    auto* nomeLocal = EditorLigado<DbEdit>(l.nome, cdsDados, l.campoNome);
    nomeLocal->setReadOnly(true);
    auto* h = new QHBoxLayout;
    h->addWidget(caixaLocal, 1);
    h->addWidget(botaoLocal);
    lg->addWidget(new QLabel(QString::fromLatin1(l.rotulo)), linha, 0);
    lg->addLayout(h, linha, 1);
    lg->addWidget(nomeLocal, linha, 2);
    ++linha;
  }
  lg->setColumnStretch(2, 1);
  v->addWidget(locais);

  // The volumes carried (the layout's vol group): how many, their kind and their weights.
  auto* volumes = new QGroupBox(QStringLiteral("Volumes"));
  volumes->setObjectName(QStringLiteral("gbVolumes"));
  auto* vg = new QGridLayout(volumes);
  int k = 0;
  for (const auto& [nome, rotulo, campo, texto] :
       {std::tuple{"edQuantidadeVolumes", "Quantidade", "QUANTIDADEVOLUMESNF", false},
        std::tuple{"edEspecieVolumes", "Espécie", "ESPECIEVOLUMENF", true},
        std::tuple{"edPesoLiquido", "Peso Líquido", "PESOLIQUIDONF", false},
        std::tuple{"edPesoBruto", "Peso Bruto", "PESOBRUTOONF", false}}) {
    QWidget* e = texto ? static_cast<QWidget*>(EditorLigado<DbEdit>(nome, cdsDados, campo))
                       : EditorLigado<qv::core::gui::DbNumberEdit>(nome, cdsDados, campo);
    auto* r = new QLabel(QString::fromUtf8(rotulo));
    r->setBuddy(e);
    vg->addWidget(r, 0, k * 2);
    vg->addWidget(e, 0, k * 2 + 1);
    vg->setColumnStretch(k * 2 + 1, 1);
    ++k;
  }
  v->addWidget(volumes);

  auto* frete = new DbGrupoOpcoes(QStringLiteral("Modalidade do Frete"), modalidades, 3, [this] {
    if (Alterando) rgModalidadeFreteClick();
  });
  frete->setObjectName(QStringLiteral("rgModalidadeFrete"));
  for (auto* b : frete->Grupo()->buttons())
    b->setObjectName(QStringLiteral("rgModalidadeFrete%1").arg(frete->Grupo()->id(b)));
  frete->SetDataBinding(&cdsDados, "MODALIDADEFRETE");
  v->addWidget(frete);
  v->addStretch(1);
  return w;
}

void TForm_Cadastro_NFe::MostraTransportador(const std::string& documento, const std::string& ie) {
  edtDocumentoTransportador_->setText(QStr(documento));
  edtIETransportador_->setText(QStr(ie));
}

void TForm_Cadastro_NFe::LimpaTransportador() {
  for (const char* c : {"CODTRANSPORTADOR", "CODTRANSPORTADOREXTERNO", "NOMETRANSPORTADOR"})
    GravaCampo(cdsDados, c, Variant::Null());
  MostraTransportador({}, {});
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtbtnCodTransportador"))) e->clear();
}

QString TForm_Cadastro_NFe::DocumentoTransportador() const { return edtDocumentoTransportador_->text(); }
QString TForm_Cadastro_NFe::IETransportador() const { return edtIETransportador_->text(); }

void TForm_Cadastro_NFe::PesquisaTransportadora(const std::string& codigo, bool botao) {
  auto busca = std::make_unique<TClasseBase>("TPessoa");
  busca->SetFiltro("TRANSPORTADOR", qv::core::tcIgual, Variant("S"), {}, true);
  busca->SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()), {}, true);
  std::unique_ptr<TClasseBase> escolhido;
  if (botao) {
    escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  } else {
    const auto numero = Variant(codigo).TryInt64();
    if (numero) busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(*numero), {}, true);
    if (numero && busca->Read()) escolhido = std::move(busca);
    else escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  }
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    LimpaTransportador();
    return;
  }
  const auto& p = *escolhido;
  GravaCampo(cdsDados, "CODTRANSPORTADOR", p.GetCampo("CODIGO"));
  GravaCampo(cdsDados, "CODTRANSPORTADOREXTERNO", p.GetCampo("CODIGOEXTERNO"));
  GravaCampo(cdsDados, "NOMETRANSPORTADOR", p.GetCampo("NOME"));
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtbtnCodTransportador")))
    e->setText(QStr(Campo(p, "CODIGOEXTERNO")));
  const std::string tipo = Campo(p, "TIPOPESSOA");
  if (tipo == "J") MostraTransportador(Campo(p, "CNPJ"), Campo(p, "IEJURIDICA"));
  else if (tipo == "F") MostraTransportador(Campo(p, "CPF"), Campo(p, "IEFISICA"));
  edtPlacaVeiculo_->setFocus();

  // The carrier's vehicles, when it has any, offered for the plate.
  const auto transportador = p.GetCampo("CODIGO").TryInt64().value_or(0);
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Input_Veiculos_Transportador_NFe");
  std::unique_ptr<QWidget> janela(entrada ? entrada->fabrica(this) : nullptr);
  auto* dialogo = qobject_cast<TForm_Input_Veiculos_Transportador_NFe*>(janela.get());
  if (!dialogo) throw qv::core::AppError("Janela de seleção de veículos não disponível.");
  auto veiculos = qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria();
  veiculos->SetFiltro("CODPROPRIETARIO", qv::core::tcIgual, Variant(transportador), {}, true);
  auto& lista = dialogo->cdsVeiculoTransportadorNF;
  for (const auto& o : veiculos->BDToList()) {
    lista.Append();
    lista.FieldByName("PLACA").SetValue(Variant(Campo(*o, "PLACA")));
    lista.FieldByName("DESCRICAO").SetValue(Variant(Campo(*o, "DESCRICAO")));
    lista.FieldByName("UF").SetValue(Variant(Campo(*o, "UF")));
    lista.Post();
  }
  if (lista.IsEmpty()) return;
  lista.First();
  dialogo->exec();
  if (lista.IsEmpty() || lista.RecNo() < 1) return;
  GravaCampo(cdsDados, "PLACAVEICULONF", lista.FieldByName("PLACA").Value());
  GravaCampo(cdsDados, "UFPLACAVEICULONF", lista.FieldByName("UF").Value());
}

void TForm_Cadastro_NFe::PesquisaVeiculo(const std::string& placa, bool botao) {
  auto busca = qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria();
  std::unique_ptr<TClasseBase> veiculo;
  if (botao) {
    veiculo = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  } else {
    busca->SetFiltro("PLACA", qv::core::tcIgual, Variant(qv::text::Maiusculas(placa)), {}, true);
    if (busca->Read()) veiculo = std::move(busca);
  }
  auto* uf = findChild<QWidget*>(QStringLiteral("edUFPlacaVeiculo"));
  if (!veiculo || veiculo->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    if (uf) uf->setFocus();
    return;
  }
  const auto& v = *veiculo;
  // A typed plate stays as typed; a picked one (or an empty box) takes the register's.
  if (botao || PlacaVazia(TextoCampo(cdsDados, "PLACAVEICULONF")))
    GravaCampo(cdsDados, "PLACAVEICULONF", Variant(Campo(v, "PLACA")));
  else
    GravaCampo(cdsDados, "PLACAVEICULONF", Variant(qv::text::Maiusculas(placa)));
  GravaCampo(cdsDados, "UFPLACAVEICULONF", Variant(Campo(v, "UF")));
  if (Campo(v, "PROPRIO") == "T") {
    GravaCampo(cdsDados, "CODTRANSPORTADOR", v.GetCampo("CODPROPRIETARIO"));
    GravaCampo(cdsDados, "CODTRANSPORTADOREXTERNO", v.GetCampo("CODEXPROPRIETARIO"));
    GravaCampo(cdsDados, "NOMETRANSPORTADOR", v.GetCampo("NOMEPROPRIETARIO"));
    if (Campo(v, "PROPRIETARIOTIPOPESSOA") == "J")
      MostraTransportador(Campo(v, "PROPRIETARIOCNPJ"), Campo(v, "PROPRIETARIOIEPJ"));
    else
      MostraTransportador(Campo(v, "PROPRIETARIOCPF"), Campo(v, "PROPRIETARIOIEPF"));
  } else {
    // The company's own vehicle: the company, registered as a person, carries the goods.
    const auto* dao = qv::core::TDAOConexao::Instancia();
    const std::string cnpj = dao ? std::string(qv::text::Apara(dao->CampoEmpresa("CNPJ"))) : std::string();
    TClasseBase empresa("TPessoa");
    empresa.SetFiltro("CNPJ", qv::core::tcIgual, Variant(cnpj), {}, true);
    empresa.SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()), {}, true);
    const auto achados = cnpj.empty() ? qv::core::TListaObjetos{} : empresa.BDToList();
    if (achados.empty()) {
      API::Mensagem("Empresa não cadastrada como transportadora!", TMensagem::TmAviso);
    } else {
      const auto& p = *achados.front();
      GravaCampo(cdsDados, "CODTRANSPORTADOR", p.GetCampo("CODIGO"));
      GravaCampo(cdsDados, "CODTRANSPORTADOREXTERNO", p.GetCampo("CODIGOEXTERNO"));
      GravaCampo(cdsDados, "NOMETRANSPORTADOR", p.GetCampo("NOME"));
      MostraTransportador(Campo(p, "CNPJ"), Campo(p, "IEJURIDICA"));
    }
  }
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtbtnCodTransportador")))
    e->setText(QStr(TextoCampo(cdsDados, "CODTRANSPORTADOREXTERNO")));
  if (uf) uf->setFocus();
}

void TForm_Cadastro_NFe::PesquisaEntrega(const std::string& codigo, bool botao) {
  PesquisaLocal("CODENTREGA", "CODIGOEXTERNOENTREGA", "NOMEENTREGA", codigo, botao);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtbtnCodEntrega")))
    e->setText(QStr(TextoCampo(cdsDados, "CODIGOEXTERNOENTREGA")));
}

void TForm_Cadastro_NFe::PesquisaRetirada(const std::string& codigo, bool botao) {
  PesquisaLocal("CODRETIRADA", "CODIGOEXTERNORETIRADA", "NOMERETIRADA", codigo, botao);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtbtnCodRetirada")))
    e->setText(QStr(TextoCampo(cdsDados, "CODIGOEXTERNORETIRADA")));
}

void TForm_Cadastro_NFe::PesquisaLocal(const char* codigo, const char* externo, const char* nome,
                                       const std::string& digitado, bool botao) {
  auto busca = std::make_unique<TClasseBase>("TPessoa");
  busca->SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()), {}, true);
  const auto escolhido = PorCodigoOuPesquisa(std::move(busca), digitado, botao);
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    for (const char* c : {codigo, externo, nome}) GravaCampo(cdsDados, c, Variant::Null());
    return;
  }
  GravaCampo(cdsDados, codigo, escolhido->GetCampo("CODIGO"));
  GravaCampo(cdsDados, externo, escolhido->GetCampo("CODIGOEXTERNO"));
  GravaCampo(cdsDados, nome, escolhido->GetCampo("NOME"));
}

void TForm_Cadastro_NFe::PesquisaInformacaoComplementar(const std::string& codigo, bool botao) {
  const auto escolhido =
      PorCodigoOuPesquisa(std::make_unique<TClasseBase>("TInformacaoComplementar"), codigo, botao);
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  GravaCampo(cdsDados, "INFORMACAOCOMPLEMENTAR", escolhido->GetCampo("INFCOMPLEMENTAR"));
}

void TForm_Cadastro_NFe::rgModalidadeFreteClick() {
  const bool proprio = InteiroCampo(cdsDados, "MODALIDADEFRETE") == 3;
  if (proprio) GravaCampo(cdsDados, "TOTALFRETE", Variant(qv::data::Currency()));
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edTotalFrete"))) e->setReadOnly(proprio);
  CalculaTotais();
}

}  // namespace qv::nfe
