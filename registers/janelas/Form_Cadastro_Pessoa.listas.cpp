// The lists the person window edits in place: the delivery addresses and the client's payment
// terms (the company's terms offered beside the client's, moved across with the arrows).
#include "registers/janelas/Form_Cadastro_Pessoa.h"
#include "registers/janelas/PapeisPessoa.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Cep.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/janelas/JanelasCadastro.h"
#include "platform/text/Texto.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace listas_detail {

QPushButton* Botao(QBoxLayout* linha, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nome));
  linha->addWidget(b);
  return b;
}

QTableView* Grade(const char* nome, DataSet& ds) {
  auto* g = new QTableView;
  g->setObjectName(QString::fromLatin1(nome));
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gui::API::CriaColumnsGrid(g, ds);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// Only the term's code and name show in the term grids.
void ColunasPrazo(DataSet& ds, const char* codigo, const char* descricao) {
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const std::string& n = ds.Fields(i).FieldName();
    ds.Fields(i).Visible = n == codigo || n == descricao;
  }
}

}  // namespace listas_detail

using namespace listas_detail;

void TForm_Cadastro_Pessoa::MontaListas(QWidget* entrega, QWidget* prazos) {
  // ---- delivery addresses ----
  auto* ve = new QVBoxLayout(entrega);
  grdEndereco_ = Grade("grdEndereco", cdsEndereco);
  ve->addWidget(grdEndereco_, 1);
  auto* be = new QHBoxLayout;
  ve->addLayout(be);
  connect(Botao(be, "btnIncluirEndereco", "Incluir"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { IncluiEndereco(); }); });
  connect(Botao(be, "btnAlterarEndereco", "Alterar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { AlteraEndereco(); }); });
  connect(Botao(be, "btnExcluirEndereco", "Excluir"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { ExcluiEndereco(); }); });
  connect(Botao(be, "btnSalvarEndereco", "Salvar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { SalvaEndereco(); }); });
  connect(Botao(be, "btnCancelarEndereco", "Cancelar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CancelaEndereco(); }); });
  be->addStretch(1);
  ve->addWidget(grupoEndereco_);
  MostraEdicaoEndereco(false);

  // Enter in the postal-code, municipality and country editors looks them up.
  using Consulta = void (TForm_Cadastro_Pessoa::*)(DataSet&);
  for (auto [editor, consulta, principal] :
       {std::tuple<const char*, Consulta, bool>{"edtCep", &TForm_Cadastro_Pessoa::PreencheEnderecoCEP, true},
        {"edtCodMunicipio", &TForm_Cadastro_Pessoa::SelecionaMunicipio, true},
        {"edtCodPais", &TForm_Cadastro_Pessoa::SelecionaPais, true},
        {"edtCepEntrega", &TForm_Cadastro_Pessoa::PreencheEnderecoCEP, false},
        {"edtMunicipioEntrega", &TForm_Cadastro_Pessoa::SelecionaMunicipio, false},
        {"edtPaisEntrega", &TForm_Cadastro_Pessoa::SelecionaPais, false}}) {
    auto* e = findChild<QLineEdit*>(QString::fromLatin1(editor));
    if (!e) continue;
    DataSet* ds = principal ? &cdsEnderecoPrincipal : &cdsEndereco;
    connect(e, &QLineEdit::returnPressed, this, [this, consulta, ds, e] {
      e->setModified(false);
      qv::ui::guarded([this, consulta, ds] { (this->*consulta)(*ds); });
    });
    // A municipality code typed and left (Tab, a click elsewhere) is looked up as Enter does.
    if (consulta == &TForm_Cadastro_Pessoa::SelecionaMunicipio)
      connect(e, &QLineEdit::editingFinished, this, [this, consulta, ds, e] {
        if (!e->isModified()) return;
        e->setModified(false);
        qv::ui::guarded([this, consulta, ds] { (this->*consulta)(*ds); });
      });
  }
  // ---- client terms ----
  cdsClientePrazo.FieldByName("CODIGOEXTERNOPRAZO").DisplayLabel = "Cód. Prazo";
  cdsClientePrazo.FieldByName("DESCRICAOPRAZO").DisplayLabel = "Descrição";
  ColunasPrazo(cdsClientePrazo, "CODIGOEXTERNOPRAZO", "DESCRICAOPRAZO");
  cdsClientePrazoTemp.CopyFrom(cdsClientePrazo, false);
  for (int i = 0; i < cdsClientePrazo.FieldCount(); ++i) {
    auto& f = cdsClientePrazoTemp.Fields(i);
    f.DisplayLabel = cdsClientePrazo.Fields(i).DisplayLabel;
    f.Visible = cdsClientePrazo.Fields(i).Visible;
  }
  auto prazo = qv::core::TRegistroClasses::CriaOuGenerica("TPrazo");
  prazo->CriaCamposCDS(cdsprazo, true);
  cdsprazo.Close();
  cdsprazo.AddFieldDef("MARCADO", qv::core::ftString, 1).Kind = qv::data::FieldKind::Calculated;
  cdsprazo.CreateDataSet();
  cdsprazo.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsprazo.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  ColunasPrazo(cdsprazo, "CODIGOEXTERNO", "DESCRICAO");
  cdsprazo.SetFilter([](const qv::data::Registro& r) { return r["MARCADO"].AsString() != "S"; });
  cdsprazo.SetFiltered(true);
  // The two lists of the "Prazo" group show each term's payment form by its name too.
  for (DataSet* ds : {&cdsClientePrazoTemp, &cdsprazo})
    if (auto* f = ds->FindField("CODFORMAPAGAMENTO")) {
      f->Visible = true;
      f->DisplayLabel = "Forma Pagamento";
    }

  auto* vp = new QVBoxLayout(prazos);
  grdClientePrazo_ = Grade("grdClientePrazo", cdsClientePrazo);
  vp->addWidget(grdClientePrazo_, 1);
  auto* bp = new QHBoxLayout;
  vp->addLayout(bp);
  connect(Botao(bp, "btnIncluirPrazo", "I&ncluir"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { IncluiPrazoCliente(); }); });
  connect(Botao(bp, "btnExcluirPrazo", "E&xcluir"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { ExcluiPrazoCliente(); }); });
  connect(Botao(bp, "btnSalvarPrazo", "Sal&var"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { SalvaPrazoCliente(); }); });
  connect(Botao(bp, "btnCancelarPrazo", "Ca&ncelar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CancelaPrazoCliente(); }); });
  bp->addStretch(1);
  auto* grupo = new QGroupBox(QStringLiteral("Prazo"));
  grupo->setObjectName(QStringLiteral("gbPrazo"));
  auto* gl = new QHBoxLayout(grupo);
  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(new QLabel(QStringLiteral("Prazos do cliente")));
  grdPrazoTemp_ = Grade("grdPrazosCliente", cdsClientePrazoTemp);
  esquerda->addWidget(grdPrazoTemp_);
  auto* setas = new QVBoxLayout;
  setas->addStretch(1);
  connect(Botao(setas, "btnAdicionaPrazo", "<"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { AdicionaPrazoCliente(); }); });
  connect(Botao(setas, "btnRetiraPrazo", ">"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { RetiraPrazoCliente(); }); });
  setas->addStretch(1);
  auto* direita = new QVBoxLayout;
  direita->addWidget(new QLabel(QStringLiteral("Prazos Disponíveis")));
  grdPrazoDisponivel_ = Grade("grdPrazosDisponiveis", cdsprazo);
  for (auto* grade : {grdPrazoTemp_, grdPrazoDisponivel_})
    if (auto* modelo = qobject_cast<gui::DataSetTableModel*>(grade->model()))
      modelo->SetTextoDoCampo("CODFORMAPAGAMENTO", [this](const Variant& v) {
        const auto codigo = v.TryInt64().value_or(0);
        const int chave = cdsFormaPagamento.FieldByName("CODIGO").Index();
        const int nome = cdsFormaPagamento.FieldByName("DESCRICAO").Index();
        for (int l = 0; l < cdsFormaPagamento.RecordCount(); ++l)
          if (cdsFormaPagamento.ValorNaLinha(l, chave).TryInt64().value_or(-1) == codigo)
            return QString::fromStdString(cdsFormaPagamento.ValorNaLinha(l, nome).AsString());
        return QString();
      });
  direita->addWidget(grdPrazoDisponivel_);
  gl->addLayout(esquerda, 1);
  gl->addLayout(setas);
  gl->addLayout(direita, 1);
  grupoPrazo_ = grupo;
  vp->addWidget(grupo, 1);
  MostraEdicaoPrazo(false);
}

// ---------------------------------------------------------------- delivery addresses

void TForm_Cadastro_Pessoa::MostraEdicaoEndereco(bool aberta) {
  grupoEndereco_->setVisible(aberta);
  grdEndereco_->setEnabled(!aberta);
  for (auto [nome, naEdicao] : {std::pair{"btnIncluirEndereco", false}, {"btnAlterarEndereco", false},
                                {"btnExcluirEndereco", false}, {"btnSalvarEndereco", true},
                                {"btnCancelarEndereco", true}})
    findChild<QWidget*>(QString::fromLatin1(nome))->setVisible(naEdicao == aberta);
}

void TForm_Cadastro_Pessoa::IncluiEndereco() {
  cdsEndereco.Append();
  cdsEndereco.FieldByName("ENDERECOPRINCIPAL").SetValue(Variant(false));
  MostraEdicaoEndereco(true);
}

void TForm_Cadastro_Pessoa::AlteraEndereco() {
  if (cdsEndereco.IsEmpty()) return;
  cdsEndereco.Edit();
  MostraEdicaoEndereco(true);
}

void TForm_Cadastro_Pessoa::SalvaEndereco() {
  if (!gui::API::Valida(grupoEndereco_, cdsEndereco)) return;
  cdsEndereco.Post();
  MostraEdicaoEndereco(false);
}

void TForm_Cadastro_Pessoa::CancelaEndereco() {
  if (janelas::EmEdicao(cdsEndereco)) cdsEndereco.Cancel();
  MostraEdicaoEndereco(false);
}

void TForm_Cadastro_Pessoa::ExcluiEndereco() {
  if (cdsEndereco.IsEmpty()) return;
  if (!gui::API::Mensagem("Deseja excluir o endereço selecionado?", qv::core::TmConfirma)) return;
  cdsEndereco.Delete();
}

// ---------------------------------------------------------------- client terms

void TForm_Cadastro_Pessoa::MostraEdicaoPrazo(bool aberta) {
  grupoPrazo_->setVisible(aberta);
  grdClientePrazo_->setVisible(!aberta);
  for (auto [nome, naEdicao] : {std::pair{"btnIncluirPrazo", false}, {"btnExcluirPrazo", false},
                                {"btnSalvarPrazo", true}, {"btnCancelarPrazo", true}})
    findChild<QWidget*>(QString::fromLatin1(nome))->setVisible(naEdicao == aberta);
}

void TForm_Cadastro_Pessoa::IncluiPrazoCliente() {
  ComboGrid("TPrazo", cdsprazo, Variant(), "");
  // A term the client already has is not offered.
  cdsprazo.SetFiltered(false);
  for (cdsprazo.First(); !cdsprazo.Eof(); cdsprazo.Next()) {
    const bool tem = cdsClientePrazo.Locate("CODPRAZO", {cdsprazo.FieldByName("CODIGO").Value()});
    cdsprazo.Edit();
    cdsprazo.FieldByName("MARCADO").SetAsString(tem ? "S" : "N");
    cdsprazo.Post();
  }
  cdsprazo.SetFiltered(true);
  cdsClientePrazoTemp.EmptyDataSet();
  for (cdsClientePrazo.First(); !cdsClientePrazo.Eof(); cdsClientePrazo.Next()) {
    cdsClientePrazoTemp.Append();
    for (int i = 0; i < cdsClientePrazo.FieldCount(); ++i)
      cdsClientePrazoTemp.Fields(i).SetValue(cdsClientePrazo.Fields(i).Value());
    cdsClientePrazoTemp.Post();
  }
  IncluindoPrazo = true;
  MostraEdicaoPrazo(true);
}

void TForm_Cadastro_Pessoa::AdicionaPrazoCliente() {
  if (cdsprazo.IsEmpty() || cdsprazo.RecNo() == 0) return;
  cdsClientePrazoTemp.Append();
  cdsClientePrazoTemp.FieldByName("CODPRAZO").SetValue(cdsprazo.FieldByName("CODIGO").Value());
  cdsClientePrazoTemp.FieldByName("CODIGOEXTERNOPRAZO").SetValue(cdsprazo.FieldByName("CODIGOEXTERNO").Value());
  cdsClientePrazoTemp.FieldByName("DESCRICAOPRAZO").SetValue(cdsprazo.FieldByName("DESCRICAO").Value());
  cdsClientePrazoTemp.FieldByName("CODFORMAPAGAMENTO").SetValue(cdsprazo.FieldByName("CODFORMAPAGAMENTO").Value());
  cdsClientePrazoTemp.Post();
  cdsprazo.Edit();
  cdsprazo.FieldByName("MARCADO").SetAsString("S");
  cdsprazo.Post();
}

void TForm_Cadastro_Pessoa::RetiraPrazoCliente() {
  if (cdsClientePrazoTemp.IsEmpty()) return;
  const Variant prazo = cdsClientePrazoTemp.FieldByName("CODPRAZO").Value();
  cdsprazo.SetFiltered(false);
  if (cdsprazo.Locate("CODIGO", {prazo})) {
    cdsprazo.Edit();
    cdsprazo.FieldByName("MARCADO").SetAsString("N");
    cdsprazo.Post();
  }
  cdsprazo.SetFiltered(true);
  cdsClientePrazoTemp.Delete();
}

void TForm_Cadastro_Pessoa::SalvaPrazoCliente() {
  // Rows kept keep their keys, so the save updates them; new ones are inserted, removed ones deleted.
  cdsClientePrazo.EmptyDataSet();
  for (cdsClientePrazoTemp.First(); !cdsClientePrazoTemp.Eof(); cdsClientePrazoTemp.Next()) {
    cdsClientePrazo.Append();
    for (int i = 0; i < cdsClientePrazoTemp.FieldCount(); ++i)
      cdsClientePrazo.Fields(i).SetValue(cdsClientePrazoTemp.Fields(i).Value());
    cdsClientePrazo.Post();
  }
  IncluindoPrazo = false;
  MostraEdicaoPrazo(false);
}

void TForm_Cadastro_Pessoa::CancelaPrazoCliente() {
  IncluindoPrazo = false;
  cdsClientePrazoTemp.EmptyDataSet();
  MostraEdicaoPrazo(false);
}

void TForm_Cadastro_Pessoa::ExcluiPrazoCliente() {
  if (cdsClientePrazo.IsEmpty()) {
    gui::API::Mensagem("Não existe itens para exclusão!", qv::core::TmAviso);
    return;
  }
  if (!gui::API::Mensagem("Deseja excluir o item selecionado?", qv::core::TmConfirma)) return;
  cdsClientePrazo.Delete();
}

// ---------------------------------------------------------------- address look-ups

namespace listas_detail {

// The principal address row is marked as such whenever a look-up fills it.
void MarcaPrincipal(DataSet& endereco, const DataSet& principal) {
  if (&endereco != &principal) return;
  endereco.FieldByName("DESCRICAO").SetAsString("PRINCIPAL");
  endereco.FieldByName("ENDERECOPRINCIPAL").SetValue(Variant(true));
}

// A stored row or one being typed in.
bool TemLinha(const DataSet& ds) { return !ds.IsEmpty() || janelas::EmEdicao(ds); }

void PoeEmEdicao(DataSet& ds) {
  if (!TemLinha(ds)) ds.Append();
  else if (!janelas::EmEdicao(ds)) ds.Edit();
}

}  // namespace listas_detail

void TForm_Cadastro_Pessoa::PreencheEnderecoCEP(DataSet& endereco) {
  const std::string cep = endereco.FieldByName("CEP").AsString();
  if (qv::core::API::RemoveMascara(cep).empty()) return;
  if (!gui::API::Mensagem("Deseja buscar o endereço para o CEP informado?", qv::core::TmConfirma)) return;
  // The user said "Sim": a look-up that fills nothing says why.
  qv::core::TCep busca;
  if (!busca.BuscaCEP(qv::core::API::RemoveMascara(cep)) || busca.Endereco.empty()) {
    gui::API::Mensagem("CEP " + cep + " não encontrado, ou o serviço de consulta de CEP não respondeu.\n"
                       "Preencha o endereço manualmente.", qv::core::TmAviso);
    return;
  }
  const auto achado = qv::core::EnderecoParaGravar(*busca.Endereco.front());
  listas_detail::PoeEmEdicao(endereco);
  if (!achado.CEP.empty()) endereco.FieldByName("CEP").SetAsString(achado.CEP);
  if (achado.Logradouro) endereco.FieldByName("LOGRADOURO").SetAsString(*achado.Logradouro);
  if (achado.Bairro) endereco.FieldByName("BAIRRO").SetAsString(*achado.Bairro);
  endereco.FieldByName("MUNICIPIO").SetAsString(achado.Municipio);
  endereco.FieldByName("CODMUNICIPIO").SetValue(Variant(achado.CodigoMunicipio));
  endereco.FieldByName("UF").SetAsString(achado.UF);
  // "EX" is abroad: the country stays as the user had it.
  if (achado.UF != "EX") PoePais(endereco, 1058);
  listas_detail::MarcaPrincipal(endereco, cdsEnderecoPrincipal);
  // A town's general code leaves the street to be typed; a street's, its number.
  const bool principal = &endereco == &cdsEnderecoPrincipal;
  const char* proximo = achado.Geral() ? (principal ? "edtLogradouro" : "edtLogradouroEntrega")
                                       : (principal ? "edtNumero" : "edtNumeroEntrega");
  if (auto* w = findChild<QWidget*>(QString::fromLatin1(proximo))) w->setFocus();
}

namespace listas_detail {

// The row of `classe` whose key is the code typed in `campoCodigo`, or the one picked in the look-up
// window when the code is empty or unknown; its fields copied into the address (destination,
// source) pairs. False when the look-up was cancelled.
bool SelecionaCodigo(DataSet& endereco, const char* classe, const char* campoCodigo,
                     std::initializer_list<std::pair<const char*, const char*>> campos) {
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(classe);
  const auto codigo = TemLinha(endereco) ? endereco.FieldByName(campoCodigo).AsInteger() : 0;
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  if (codigo > 0 && objeto->Read(std::to_string(codigo))) escolhido = std::move(objeto);
  else escolhido = gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica(classe));
  if (!escolhido) return false;
  PoeEmEdicao(endereco);
  endereco.FieldByName(campoCodigo).SetValue(escolhido->GetCampo("CODIGO"));
  for (const auto& [destino, origem] : campos) endereco.FieldByName(destino).SetValue(escolhido->GetCampo(origem));
  return true;
}

}  // namespace listas_detail

void TForm_Cadastro_Pessoa::SelecionaMunicipio(DataSet& endereco) {
  if (listas_detail::SelecionaCodigo(endereco, "TMunicipio", "CODMUNICIPIO", {{"MUNICIPIO", "NOME"}, {"UF", "UF"}}))
    listas_detail::MarcaPrincipal(endereco, cdsEnderecoPrincipal);
}

void TForm_Cadastro_Pessoa::PoePais(DataSet& endereco, std::int64_t codigo) {
  listas_detail::PoeEmEdicao(endereco);
  endereco.FieldByName("CODPAIS").SetValue(Variant(codigo));
  auto pais = qv::core::TRegistroClasses::CriaOuGenerica("TPais");
  endereco.FieldByName("NOMEPAIS").SetValue(pais->Read(std::to_string(codigo)) ? pais->GetCampo("NOME") : Variant::Null());
}

void TForm_Cadastro_Pessoa::SelecionaPais(DataSet& endereco) {
  if (listas_detail::SelecionaCodigo(endereco, "TPais", "CODPAIS", {{"NOMEPAIS", "NOME"}}))
    listas_detail::MarcaPrincipal(endereco, cdsEnderecoPrincipal);
}

// ---------------------------------------------------------------- role code look-ups

namespace listas_detail {

// One look-up of a role tab: the class searched with its fixed filters, and the role dataset's
// key, code and name fields that the pick fills.
struct ConsultaPapel {
  const char* classe;
  std::vector<std::pair<const char*, Variant>> fixos;
  const char* campoChave;
  const char* campoCodigo;
  const char* campoNome;
  const char* origemNome;
  bool limpaSemCodigo;  // Enter with no code empties the three fields
  // The class of a room above, installed there; without it the registry makes `classe`.
  std::unique_ptr<qv::core::TClasseBase> (*cria)() = nullptr;
};

std::unique_ptr<qv::core::TClasseBase> Objeto(const ConsultaPapel& c) {
  auto objeto = c.cria ? c.cria() : qv::core::TRegistroClasses::CriaOuGenerica(c.classe);
  for (const auto& [prop, valor] : c.fixos) objeto->SetFiltro(prop, qv::core::tcIgual, valor, {}, true);
  return objeto;
}

// False when nothing changed.
bool SelecionaPapel(DataSet& ds, const ConsultaPapel& c, bool janela) {
  const std::string codigo = TemLinha(ds) ? ds.FieldByName(c.campoCodigo).AsString() : std::string();
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  if (!janela && (codigo.empty() || codigo == "0")) {
    if (!c.limpaSemCodigo) return false;
    PoeEmEdicao(ds);
    for (const char* campo : {c.campoChave, c.campoCodigo, c.campoNome}) ds.FieldByName(campo).Clear();
    return true;
  }
  if (!janela) {
    if (const auto n = qv::data::ParseInteiro(codigo)) {
      auto objeto = Objeto(c);
      objeto->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(*n));
      if (objeto->Read()) escolhido = std::move(objeto);
    }
  }
  if (!escolhido) escolhido = gui::TPesquisa::PesquisaClasse(Objeto(c));
  if (!escolhido) return false;
  PoeEmEdicao(ds);
  ds.FieldByName(c.campoChave).SetValue(escolhido->GetCampo("CODIGO"));
  ds.FieldByName(c.campoCodigo).SetValue(escolhido->GetCampo("CODIGOEXTERNO"));
  ds.FieldByName(c.campoNome).SetValue(escolhido->GetCampo(c.origemNome));
  return true;
}

}  // namespace listas_detail

void TForm_Cadastro_Pessoa::LigaCodigosDosPapeis() {
  using Papel = void (TForm_Cadastro_Pessoa::*)(bool);
  for (auto [editor, papel] : {std::pair<const char*, Papel>{"edtCodTabelaPreco", &TForm_Cadastro_Pessoa::SelecionaTabelaPreco},
                               {"edtCodClienteCobranca", &TForm_Cadastro_Pessoa::SelecionaClienteCobranca},
                               {"edtCodVendedor", &TForm_Cadastro_Pessoa::SelecionaVendedor},
                               {"edtCodFuncao", &TForm_Cadastro_Pessoa::SelecionaFuncao},
                               {"edtCodComissao", &TForm_Cadastro_Pessoa::SelecionaComissao}}) {
    auto* e = findChild<QLineEdit*>(QString::fromLatin1(editor));
    Q_ASSERT(e);
    if (!e) continue;
    gui::AoInformarCodigo(e, [this, papel] { (this->*papel)(false); });
    // The editor's search button lists the register to pick from, as the code's search does.
    connect(gui::BotaoDeBusca(e), &QAction::triggered, this,
            [this, papel] { qv::ui::guarded([this, papel] { (this->*papel)(true); }); });
  }
}

void TForm_Cadastro_Pessoa::SelecionaTabelaPreco(bool janela) {
  listas_detail::SelecionaPapel(cdsCliente,
                                {"TProdutoPreco", {}, "CODIGOPRODUTOPRECO", "CODIGOEXTERNOPRODUTOPRECO",
                                 "NOMEPRODUTOPRECO", "DESCRICAO", true},
                                janela);
}

void TForm_Cadastro_Pessoa::SelecionaClienteCobranca(bool janela) {
  listas_detail::SelecionaPapel(cdsCliente,
                                {"TPessoa", {{"CLIENTE", Variant("S")}}, "CODCLIENTECOBRANCA", "CODEXCLIENTECOBRANCA",
                                 "NOMECLIENTECOBRANCA", "NOME", false},
                                janela);
}

void TForm_Cadastro_Pessoa::SelecionaVendedor(bool janela) {
  listas_detail::SelecionaPapel(
      cdsCliente, {"TPessoa", {{"FUNCIONARIO", Variant("S")}}, "CODVENDEDOR", "CODEXVENDEDOR", "NOMEVENDEDOR", "NOME", true},
      janela);
}

void TForm_Cadastro_Pessoa::SelecionaFuncao(bool janela) {
  if (listas_detail::SelecionaPapel(
          cdsFuncionario,
          {"TFuncao", {}, "CODFUNCAO", "CODIGOEXTERNOFUNCAO", "NOMEFUNCAO", "DESCRICAO", true}, janela))
    cdsFuncionario.Post();
}

void TForm_Cadastro_Pessoa::SelecionaComissao(bool janela) {
  const auto funcao = listas_detail::TemLinha(cdsFuncionario) ? cdsFuncionario.FieldByName("CODFUNCAO").AsInteger() : 0;
  if (funcao == 0) {
    gui::API::Mensagem("Informe a função do funcionário para filtrar as comissões!", qv::core::TmAdvertencia);
    return;
  }
  if (listas_detail::SelecionaPapel(cdsFuncionario,
                                    {PapelComissao::kClasse, {{"CODFUNCAO", Variant(funcao)}}, "CODCOMISSAODADOS",
                                     "CODIGOEXTERNOCOMISSAODADOS", "DESCRICAOCOMISSAODADOS", "DESCRICAO", true,
                                     &qv::core::TClasseDeCima<PapelComissao>::Cria},
                                    janela))
    cdsFuncionario.Post();
}

void TForm_Cadastro_Pessoa::PesquisaPlanoConta() {
  const auto entrada = gui::TRegistroJanelas::Busca("TForm_Pesquisa_PlanoConta");
  if (!entrada) {
    gui::API::Mensagem(gui::TRegistroJanelas::kIndisponivel, qv::core::TmAviso);
    return;
  }
  std::unique_ptr<QWidget> janela(entrada->fabrica(this));
  if (!QMetaObject::invokeMethod(janela.get(), "PesquisaTipo", Q_ARG(QString, QStringLiteral("S")))) {
    gui::API::Mensagem(gui::TRegistroJanelas::kIndisponivel, qv::core::TmAviso);
    return;
  }
  if (auto* dialogo = qobject_cast<QDialog*>(janela.get())) dialogo->exec();
  const qlonglong codigo = janela->property("codigoPlanoConta").toLongLong();
  if (codigo <= 0) return;
  listas_detail::PoeEmEdicao(cdsFornecedor);
  cdsFornecedor.FieldByName("CODPLANOCONTA").SetValue(Variant(static_cast<std::int64_t>(codigo)));
  cdsFornecedor.FieldByName("CODIGOPLANO").SetAsString(janela->property("codigoPlano").toString().toStdString());
  cdsFornecedor.FieldByName("NOMEPLANOCONTA")
      .SetAsString(janela->property("descricaoPlanoConta").toString().toStdString());
}

void TForm_Cadastro_Pessoa::LimpaPlanoConta() {
  if (!listas_detail::TemLinha(cdsFornecedor)) return;
  listas_detail::PoeEmEdicao(cdsFornecedor);
  for (const char* campo : {"CODPLANOCONTA", "CODIGOPLANO", "NOMEPLANOCONTA"})
    cdsFornecedor.FieldByName(campo).SetValue(Variant::Null());
}

}  // namespace qv::registers
