// The NF-e window's notes made from the listed one: the complementary NF-e, the credit and debit notes
// of the IBS and the CBS, the return of the company's own sale, and the clone. They read
// the stored note into the datasets as the start of a new one and leave it unsaved in the insert
// state; the save follows the normal path.
#include <QDialog>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/ui/ErrorGuard.h"
#include "core/base/Erros.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/calc/Derivados.h"
#include "fiscal/nfe/calc/IbsCbsDaOrigem.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_Atualizar_Xml_Nfe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/data/DateTime.h"
#include "platform/os/Versao.h"
#include "platform/text/Texto.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSet;
using qv::data::DateTime;
using enum qv::core::TMensagem;

namespace {

constexpr const char* kOrigens[] = {"NFEVIAPEDIDO",          "NFEVIAORDEMSERVICO",      "NFEVIAPRODUTOPERDA",
                                    "NFEVIACONSIGNACAO",     "NFEVIAPRODUTODEVOLUCAO",  "NFEVIAPRODUTOTRANSFNOTAENTRADA",
                                    "NFEVIACONTAGEMESTOQUE"};

// Every row's own key and its link to its parent cleared, each row posted.
void LimpaChaves(DataSet& cds, std::initializer_list<const char*> campos) {
  if (!cds.Active()) return;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    cds.Edit();
    for (const char* c : campos)
      if (auto* f = cds.FindField(c)) f->SetValue(Variant::Null());
    cds.Post();
  }
  cds.First();
}

void Zera(DataSet& cds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (auto* f = cds.FindField(c)) f->SetValue(Variant(qv::data::Currency()));
}

void Limpa(DataSet& cds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (auto* f = cds.FindField(c)) f->SetValue(Variant::Null());
}

// The source NF-e (model 55) the new note references by its key.
void Referencia(DataSet& referenciadas, const TNFe& fonte, std::int64_t origem) {
  referenciadas.Append();
  referenciadas.FieldByName("CHAVENFEREFERENCIADA").SetValue(fonte.GetCampo("CHAVEACESSO"));
  referenciadas.FieldByName("TIPODOCUMENTO").SetValue(Variant(1));
  referenciadas.FieldByName("CODIGODOCUMENTOREF").SetValue(Variant(origem));
  referenciadas.Post();
}


}  // namespace

bool TForm_Cadastro_NFe::CarregaCopiaDaListada(const char* espera) {
  const auto codigo = InteiroCampo(cdsPesquisa, "CODIGO");
  CarregaCfops();
  const qv::core::gui::EsperaAberta aberta(espera);
  TNFe nota;
  if (!nota.Read(std::to_string(codigo))) throw qv::core::AppError("Registro não localizado", std::to_string(codigo));
  nota_->CarregaDaNota(nota);
  MostraConsumidor();
  {
    qv::core::TClasseBase p("TPessoa");
    DataSet r;
    if (p.Read(r, std::to_string(InteiroCampo(cdsDados, "CODDESTINATARIO")))) LeDestinatario(r);
  }
  FiltraCfop();
  cdsDados.Edit();
  const DateTime agora = dfe::Data(dfeAuxiliar::AgoraNaUF(UFEmpresa())).AsDateTime();
  GravaCampo(cdsDados, "CODIGO", Variant::Null());
  GravaCampo(cdsDados, "NUMERONFE", Variant::Null());
  GravaCampo(cdsDados, "DATAHORAEMISSAO", Variant(agora));
  GravaCampo(cdsDados, "HORAEMISSAO", Variant(agora.GetTime().ToString()));
  GravaCampo(cdsDados, "DATAHORASAIDAENTRADA", Variant(agora));
  GravaCampo(cdsDados, "STATUS", Variant("G"));
  GravaCampo(cdsDados, "NFEVERSAOQUORVANE", Variant(qv::os::Versao::Programa()));
  Limpa(cdsDados, {"CHAVEACESSO", "XML", "XMLEVENTO", "PROTOCOLO", "RECIBO", "CAMINHOXMLS3"});
  for (const char* c : kOrigens)
    if (cdsDados.FindField(c)) GravaCampo(cdsDados, c, Variant("N"));
  GravaCampo(cdsDados, "USUARIO", Variant(qv::core::UsuarioLogado()));
  LimpaChaves(cdsItens, {"CODIGO", "CODIGONFE"});
  LimpaChaves(cdsItemRastreabilidade, {"CODIGO", "CODNFEITEM"});
  LimpaChaves(cdsItemImportacao, {"CODIGO", "CODNFEITEM"});
  LimpaChaves(cdsItemImportacaoAdicao, {"CODIGO", "CODNFEITEMIMPORTACAO"});
  LimpaChaves(cdsItemExportacao, {"CODIGO", "CODNFEITEM"});
  LimpaChaves(cdsNFeReferenciada, {"CODIGO", "CODIGONFE"});
  LimpaChaves(cdsDuplicata, {"CODIGO", "CODIGONFE"});
  LimpaChaves(cdsFormaPagamento, {"CODIGO", "CODIGONFE"});
  LimpaChaves(cdsItemVeiculosNovos, {"CODIGO", "CODNFEITEM"});
  // Nothing of the note's old items is stored for the new one.
  if (cdsItensOld.Active()) cdsItensOld.EmptyDataSet();
  serieFixa_ = false;
  edSerie_->setReadOnly(false);
  return true;
}

void TForm_Cadastro_NFe::btnInserirNFeAjusteClick() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma nota para continuar!", TmAviso);
    return;
  }
  const std::string status = qv::text::Maiusculas(TextoCampo(cdsPesquisa, "STATUS"));
  const std::int64_t tipo = InteiroCampo(cdsPesquisa, "TIPONFE");
  const char* recusa = status == "C"                    ? "Esta NF-e está cancelada não é possível fazer nota de ajuste."
                       : status == "D"                  ? "Esta NF-e está denegada não é possível fazer nota de ajuste."
                       : status != "A" && status != "X" ? "Esta NF-e não está autorizada não é possível fazer nota de ajuste."
                       : tipo == 2 ? "Não é possível fazer nota de ajuste de uma nota complementar."
                       : tipo == 3 ? "Não é possível fazer nota de ajuste de uma nota de ajuste."
                                   : nullptr;
  if (recusa) {
    API::Mensagem(recusa, status == "D" ? TmAviso : TmAviso);
    return;
  }
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocNFE);
  {
    struct Espera {
      Espera() { API::TelaEspera(true, "Gerando NF-e de ajuste, aguarde..."); }
      ~Espera() { API::TelaEspera(false); }
    } espera;
    TNFe ajuste;
    ajuste.NFeAjuste(std::to_string(InteiroCampo(cdsPesquisa, "CODIGO")), cfg.NFe().localestoque());
  }
  Pesquisar();
  cdsPesquisa.Last();
}

void TForm_Cadastro_NFe::btnInserirNFeAjusteNFCeClick() {
  struct Repesquisa {
    TForm_Cadastro_NFe& j;
    ~Repesquisa() {
      qv::ui::guarded([this] {
        j.Pesquisar();
        j.cdsPesquisa.Last();
      });
    }
  } repesquisa{*this};
  QWidget* w = nullptr;
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Input_Ajuste_NFCe");
  std::unique_ptr<QWidget> dialogo(entrada ? entrada->fabrica(this) : nullptr);
  w = dialogo.get();
  if (auto* d = qobject_cast<QDialog*>(w)) d->exec();
}

void TForm_Cadastro_NFe::btnInserirNFeComplementarClick() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma NF-e para continuar!", TmAviso);
    return;
  }
  const std::string status = qv::text::Maiusculas(TextoCampo(cdsPesquisa, "STATUS"));
  const char* recusa = status == "C"   ? "Esta NF-e está cancelada não é possível fazer nota complementar."
                       : status == "G" ? "Esta NF-e não está autorizada não é possível fazer nota complementar."
                       : status == "D" ? "Esta NF-e está denegada não é possível fazer nota complementar."
                       : InteiroCampo(cdsPesquisa, "TIPONFE") == 2
                           ? "Não é possível fazer nota complementar de uma nota complementar."
                           : nullptr;
  if (recusa) {
    API::Mensagem(recusa, TmAviso);
    return;
  }
  const auto origem = InteiroCampo(cdsPesquisa, "CODIGO");
  CarregaCopiaDaListada("Gerando dados da NF-e complementar, aguarde...");
  // The source's key is read back from the stored note: the copy has just cleared its own.
  TNFe fonte;
  fonte.Read(std::to_string(origem));
  // The complement carries only its items: the source's payments, duplicates and references are
  // not part of it.
  for (auto* cds : {&cdsDuplicata, &cdsFormaPagamento, &cdsNFeReferenciada, &cdsItemRastreabilidade,
                    &cdsItemExportacao, &cdsItemVeiculosNovos})
    if (cds->Active()) cds->EmptyDataSet();
  Referencia(cdsNFeReferenciada, fonte, origem);

  cdsDados.Edit();
  GravaCampo(cdsDados, "FINALIDADENOTA", Variant(2));
  GravaCampo(cdsDados, "TIPOEMISSAO", Variant(1));
  GravaCampo(cdsDados, "ALTERAESTOQUE", Variant("N"));
  GravaCampo(cdsDados, "DESCONTORATEADO", Variant("N"));
  GravaCampo(cdsDados, "MODALIDADEFRETE", Variant(0));
  Zera(cdsDados, {"QUANTIDADEVOLUMESNF", "PESOLIQUIDONF", "PESOBRUTOONF", "TOTALBCICMS", "TOTALICMS", "TOTALBCICMSST",
                  "TOTALICMSST", "TOTALPRODUTOS", "TOTALFRETE", "TOTALSEGURO", "TOTALDESCONTO", "TOTALIPI",
                  "TOTALPIS", "TOTALCOFINS", "TOTALOUTRASDESPESAS", "TOTALNOTA", "TOTALOUTROS", "TOTALISENTO",
                  "TOTALIMPOSTONOTA"});
  Limpa(cdsDados, {"NUMEROFATURA", "VALORORIGINALFATURA", "VALORDESCONTOFATURA", "VALORLIQUIDOFATURA",
                   "INFORMACAOCOMPLEMENTAR", "INFORMACAOFISCO", "CODMUNCOMEXTERIOR", "UFEMBARQUE", "ESPECIEVOLUMENF",
                   "MARCAVOLUMENF", "NUMERACAOVOLUMENF"});
  // Only the date of today, without the time.
  GravaCampo(cdsDados, "DATAHORAEMISSAO", Variant(DateTime(qv::data::Date::Hoje(), qv::data::Time())));
  GravaCampo(cdsDados, "DATAHORASAIDAENTRADA", Variant(DateTime(qv::data::Date::Hoje(), qv::data::Time())));
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    Limpa(cdsItens, {"CSTPIS", "CSTCOFINS"});
    cdsItens.FieldByName("DESCONTOPERCENTUAL").SetValue(Variant("N"));
    cdsItens.FieldByName("IPIPERCENTUAL").SetValue(Variant("N"));
    Zera(cdsItens, {"QUANTIDADE", "QUANTIDADETRIBUTADA", "VALORUNITARIO", "VALORTOTAL", "VALORFRETE", "VALORSEGURO",
                    "VALORDESCONTO", "VALOROUTRASDESPESAS", "ALIQUOTAICMS", "VALORBCICMS", "VALORICMS",
                    "PERCENTUALREDBC", "VALORBCICMSST", "VALORICMSST", "VALORIMPOSTOITEM", "VALORBCPIS",
                    "VALORBCCOFINS", "ALIQUOTAPIS", "ALIQUOTACOFINS", "VALORPIS", "VALORCOFINS", "VALOROUTROS",
                    "VALORISENTO", "VALORIPI", "DESCONTO", "IPI", "PESOITEM"});
    cdsItens.Post();
  }
  cdsItens.First();
  if (!NumeraNovaNota(-1)) {
    CancelaEdicao();
    return;
  }
  Alterando = true;
  Incluindo = true;
  LimpaOrigensInclusao(false);
  btnSalvar_->setEnabled(true);
  AbreDados("Dados da Nota");
  // The complement's items are only edited: none added or removed.
  for (const char* b : {"btnIncluirItem", "btnExcluirItem"})
    if (auto* w = findChild<QPushButton*>(QString::fromLatin1(b))) w->setEnabled(false);
  if (auto* e = findChild<QWidget*>(QStringLiteral("edCodDestinatario"))) e->setEnabled(false);
}

// A note over the listed NF-e (model 55, authorised), which it references (rule B25-100), whose lines
// are the source's, each marking the source's line it gives back or adjusts, so that its IBS and CBS take
// that line's base and rates in the share the line keeps (calc/IbsCbsDaOrigem.h):
//   a credit note (finalidade 5, an entry: B25-110) or a debit note (6, an exit: B25-120) of the IBS and
//   the CBS, whose kind (tpNFCredito, tpNFDebito) is chosen on the page "IBS/CBS", for the user to bring
//   the lines to the amounts it credits or debits; their ICMS, IPI, PIS and COFINS go (B25-80: the note
//   carries the IBS/CBS alone) when the kernel computes them. The CFOP is the "other" entry or exit of the
//   destination (1.949/2.949, 5.949/6.949) when the company lists it;
//   a return (4, an entry) of the company's own sale: the goods come back into stock under the return
//   CFOP the table pairs with each line's sale (5.102 as 1.202, 6.101 as 2.201, ...), for the user to
//   bring the lines to the quantities returned.
void TForm_Cadastro_NFe::btnInserirNotaCreditoDebitoClick(int finalidade) {
  const char* nome = finalidade == 5 ? "nota de crédito" : finalidade == 6 ? "nota de débito" : "devolução";
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma NF-e para continuar!", TmAviso);
    return;
  }
  const std::string status = qv::text::Maiusculas(TextoCampo(cdsPesquisa, "STATUS"));
  if (status != "A") {
    API::Mensagem("A " + std::string(nome) + " faz referência a uma NF-e autorizada: esta não está.", TmAviso);
    return;
  }
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_NFe", "Inserir", true)) return;
  const auto origem = InteiroCampo(cdsPesquisa, "CODIGO");
  CarregaCopiaDaListada(finalidade == 5   ? "Gerando a nota de crédito, aguarde..."
                        : finalidade == 6 ? "Gerando a nota de débito, aguarde..."
                                          : "Gerando a NF-e de devolução, aguarde...");
  TNFe fonte;
  fonte.Read(std::to_string(origem));
  if (fonte.GetCampo("MODELONOTA").TryInt64().value_or(55) != 55) {
    CancelaEdicao();
    API::Mensagem("A " + std::string(nome) + " faz referência a uma NF-e de modelo 55.", TmAviso);
    return;
  }
  const bool devolucao = finalidade == 4;
  if (devolucao && (fonte.GetCampo("TIPOOPERACAO").TryInt64().value_or(1) != 1 ||
                    fonte.GetCampo("FINALIDADENOTA").TryInt64().value_or(1) != 1)) {
    CancelaEdicao();
    API::Mensagem("A devolução é de uma NF-e de venda (saída normal) da empresa: esta não é.", TmAviso);
    return;
  }
  for (auto* cds : {&cdsDuplicata, &cdsFormaPagamento, &cdsNFeReferenciada, &cdsItemRastreabilidade,
                    &cdsItemExportacao, &cdsItemVeiculosNovos, &cdsItemImportacao, &cdsItemImportacaoAdicao})
    if (cds->Active()) cds->EmptyDataSet();
  Referencia(cdsNFeReferenciada, fonte, origem);
  // No payment: the note moves no money of its own (tPag 90).
  cdsFormaPagamento.Append();
  cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetAsString("90");
  cdsFormaPagamento.FieldByName("VALOR").SetValue(Variant(qv::data::Currency()));
  cdsFormaPagamento.Post();

  cdsDados.Edit();
  GravaCampo(cdsDados, "FINALIDADENOTA", Variant(finalidade));
  GravaCampo(cdsDados, "TIPOOPERACAO", Variant(finalidade == 6 ? 1 : 0));
  GravaCampo(cdsDados, "TIPOEMISSAO", Variant(1));
  GravaCampo(cdsDados, "ALTERAESTOQUE", Variant(devolucao ? "S" : "N"));
  GravaCampo(cdsDados, "MODALIDADEFRETE", Variant(9));
  Limpa(cdsDados, {"TIPONOTACREDITO", "TIPONOTADEBITO", "NUMEROFATURA", "VALORORIGINALFATURA", "VALORDESCONTOFATURA",
                   "VALORLIQUIDOFATURA", "CODTRANSPORTADOR"});
  GravaCampo(cdsDados, "NATUREZAOPERACAO", Variant(finalidade == 5   ? "NOTA DE CRÉDITO"
                                                   : finalidade == 6 ? "NOTA DE DÉBITO"
                                                                     : "DEVOLUÇÃO DE VENDA"));
  // The company's code of a CFOP by its text ("1.202"), whatever the list's filter; 0 when it lists none.
  const auto codigoDoCfop = [this](const std::string& cfop) -> std::int64_t {
    const bool filtrada = cdsComboCFOP.Filtered();
    cdsComboCFOP.SetFiltered(false);
    std::int64_t codigo = 0;
    if (!cfop.empty() && cdsComboCFOP.Active() && cdsComboCFOP.Locate("CFOP", {Variant(cfop)}))
      codigo = InteiroCampo(cdsComboCFOP, "CODIGO");
    cdsComboCFOP.SetFiltered(filtrada);
    return codigo;
  };
  const bool outroEstado = InteiroCampo(cdsDados, "INDICACAODESTINO") == 2;
  const std::string outra = std::string(finalidade == 5 ? (outroEstado ? "2" : "1") : (outroEstado ? "6" : "5")) + ".949";
  std::string faltando;  // a CFOP the company's list lacks
  std::int64_t cfopNota = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    const std::string cfop = devolucao ? calc::CfopDevolucaoDaVenda(TextoCampo(cdsItens, "CFOP")) : outra;
    const std::int64_t codigo = codigoDoCfop(cfop);
    if (codigo > 0) {
      cdsItens.FieldByName("CODCFOP").SetValue(Variant(codigo));
      if (auto* f = cdsItens.FindField("CFOP")) f->SetAsString(cfop);
      if (cfopNota == 0) cfopNota = codigo;
    } else if (faltando.empty()) {
      faltando = cfop.empty() ? TextoCampo(cdsItens, "CFOP") : cfop;
    }
    cdsItens.FieldByName("MOVIMENTAESTOQUE").SetValue(Variant(devolucao ? "S" : "N"));
    if (devolucao) GravaCampo(cdsItens, "ALTERAESTOQUE", Variant("S"));
    // The source's line as it was sold: what the new line gives back or adjusts.
    calc::Item linha = ItemDaLinha(cdsItens);
    calc::MarcaOrigem(linha, linha);
    LinhaDoItem(linha, cdsItens);
    cdsItens.Post();
  }
  cdsItens.First();
  if (cfopNota > 0) GravaCampo(cdsDados, "CODCFOP", Variant(cfopNota));
  FiltraCfop();
  if (!NumeraNovaNota(-1)) {
    CancelaEdicao();
    return;
  }
  Alterando = true;
  Incluindo = true;
  LimpaOrigensInclusao(false);
  btnSalvar_->setEnabled(true);
  CalculaTotais();
  AbreDados("Dados da Nota");
  if (auto* e = findChild<QWidget*>(QStringLiteral("edCodDestinatario"))) e->setEnabled(false);
  const std::string falta = faltando.empty() ? std::string() : " Informe o CFOP " + faltando + ".";
  if (devolucao)
    API::Mensagem("Deixe nos itens as quantidades devolvidas: o IBS e a CBS de cada um seguem os da venda." + falta,
                  TmAviso);
  else
    API::Mensagem("Escolha o tipo da " + std::string(nome) + " na página \"IBS/CBS\" e deixe nos itens os valores que ela " +
                      (finalidade == 5 ? "credita." : "debita.") + falta,
                  TmAviso);
}

void TForm_Cadastro_NFe::ClonarNFe() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe um pedido para continuar!", TmAdvertencia);
    return;
  }
  if (qv::text::Maiusculas(TextoCampo(cdsPesquisa, "STATUS")) == "I") {
    API::Mensagem("Não é possível clonar NFe inutilizada!", TmAdvertencia);
    return;
  }
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_NFe", "Inserir", true)) return;
  CarregaCopiaDaListada("Clonando NF-e, aguarde...");
  auto* dao = qv::core::TDAOConexao::Instancia();
  GravaCampo(cdsDados, "REMOVEICMSBCPISCOFINS",
             Variant(dao && qv::text::Apara(dao->CampoEmpresa("REMOVEICMSBCPISCOFINS")) == "S" ? "S" : "N"));
  GravaCampo(cdsDados, "TIPOIMPOSTOINCLUSAONFE", Variant(TipoImposto()));
  LocalEstoquePrincipal();
  if (!NumeraNovaNota(-1)) {
    CancelaEdicao();
    return;
  }
  lcbCFOPNFExit();
  lcbCFOPNFPropertiesChange();
  Alterando = true;
  Incluindo = true;
  LimpaOrigensInclusao(false);
  btnSalvar_->setEnabled(true);
  AbreDados("Dados da Nota");
}

void TForm_Cadastro_NFe::btnAtualizarXmlNFeClick() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma nota para continuar!", TmAviso);
    return;
  }
  TForm_Input_Atualizar_Xml_Nfe dialogo(this);
  dialogo.CodigoNFe = InteiroCampo(cdsPesquisa, "CODIGO");
  dialogo.Atualizou = false;
  dialogo.exec();
  if (dialogo.Atualizou) Pesquisar();
}

}  // namespace qv::nfe
