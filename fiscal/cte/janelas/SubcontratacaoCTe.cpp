// A subcontracting carrier's CT-e filled from the CT-e XML file of the carrier that hired it.
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"

#include <QTabWidget>

#include <cmath>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
// The engine's model has a member named as Qt's `emit` macro, which this file does not use.
#undef emit
#include "engines/cte/CTe.h"
#include "engines/cte/CTeR.h"
#include "engines/cte/ConversaoCTe.h"

namespace qv::cte {

using qv::core::TClasseBase;
using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// Passed to AplicaParte to tell which party of the document is being filled.
constexpr int kRemetente = 0, kDestinatario = 1, kExpedidor = 2;

// Turns a day serial into a date, the floor dropping the time of day: 45000.75 becomes day 45000.
// Zero or a negative serial means no date and gives an empty value.
Variant Data(double serial) {
  return serial > 0 ? Variant(qv::data::Date::FromSerial(static_cast<std::int32_t>(std::floor(serial)))) : Variant();
}
Variant Valor(const ::cte::Currency& c) { return Variant(c.ToDouble()); }
// A SUFRAMA registration of 0 or none is kept empty.
Variant Pin(const std::string& pin) {
  const auto n = qv::text::InteiroOuPalavra<std::int64_t>(pin, "ISUF").value_or(0);
  return n == 0 ? Variant() : Variant(n);
}
// The CFOP register's key of a four-digit CFOP ("6353" is kept as "6.353"); 0 when unknown.
std::int64_t ChaveCfop(int cfop) {
  const std::string t = std::to_string(cfop);
  // Any other length, such as the "0" of a CFOP absent from the XML, ends here without a query.
  // Callers take 0 as "leave the key field alone".
  if (t.size() != 4) return 0;
  TClasseBase c("TCfop");
  c.SetFiltro("CFOP", qv::core::tcIgual, Variant(t.substr(0, 1) + "." + t.substr(1)));
  return c.Read() ? c.GetCampo("CODIGO").TryInt64().value_or(0) : 0;
}

ParteXml Parte(const ::cte::TParte& p, const std::string& fantasia, const ::cte::TEndereco& e) {
  ParteXml x;
  x.documento = qv::text::SoDigitos(p.CNPJCPF);
  x.razao = p.xNome;
  // The trade name falls back to the corporate name when empty, as it is for the recipient and the
  // issuer, for whom none is passed. Only this field is put in capitals; `razao` keeps the file's
  // spelling.
  x.nome = qv::text::Maiusculas(fantasia.empty() ? p.xNome : fantasia);
  x.ie = p.IE;
  x.fone = p.fone;
  x.xLgr = e.xLgr;
  x.nro = e.nro;
  x.xCpl = e.xCpl;
  x.xBairro = e.xBairro;
  x.xMun = e.xMun;
  x.uf = e.UF;
  x.xPais = e.xPais;
  x.cMun = e.cMun;
  x.cep = e.CEP;
  x.cPais = e.cPais;
  return x;
}

// The registered client of the party: made a client when it was not one, asked to be reactivated
// when inactive (refused: nothing more is done), registered when missing.
std::unique_ptr<TClasseBase> Pessoa(const ParteXml& parte, const char* papel) {
  auto p = ProcuraPessoaXml(parte.documento, parte.ie, false);
  // A CODIGO of 0 or none means that the search found nobody.
  if (p->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return CadastraPessoaXml(parte);
  const auto texto = [&](const char* c) { return p->GetCampo(c).IsEmptyOrNull() ? std::string() : p->GetCampo(c).AsString(); };
  bool muda = false;
  if (texto("CLIENTE") != "S") {
    p->SetCampo("CLIENTE", Variant("S"));
    muda = true;
  }
  // An empty ATIVA counts as active and asks nothing.
  if (texto("ATIVA") != "S" && !texto("ATIVA").empty()) {
    // A refusal leaves before Atualiza, so the CLIENTE mark set just above is not written either.
    // The exception crosses the import and reaches IncluirCteSubContratacaoXML, which cancels the
    // edition.
    if (!API::Mensagem(std::string("Cadastro do ") + papel + " está inativado. Deseja ativar para executar a operação?",
                       TmConfirma))
      throw qv::core::SilentAbort();
    p->SetCampo("ATIVA", Variant("S"));
    muda = true;
  }
  // One write covers both marks, and a person already an active client is not written at all.
  if (muda) p->Atualiza();
  return p;
}

}  // namespace

// Opens a new document, sets what every subcontracting has in common, then lets
// ImportarCteSubContratacaoXML fill the rest. An empty path asks the user for the file. Novo comes
// first because the values that follow are put in the record it starts.
void TForm_Cadastro_CTe::IncluirCteSubContratacaoXML(std::string caminho) {
  if (caminho.empty()) caminho = TCTeXML().GetArquivo(1).front();
  qv::ui::EsperaAberta espera("Capturando dados do XML.");
  Novo();
  // In the CT-e layout service type 1 is subcontracting and taker 1 is the expeditor, the party
  // that the import fills from the file's issuer. Status "G" is listed as "Não Processado" and may
  // still be changed.
  PoeEm(cdsDados, "TIPOSERVICO", Variant(1));
  PoeEm(cdsDados, "STATUS", Variant("G"));
  PoeEm(cdsDados, "TOMADORSERVICO", Variant(1));
  PageControl()->setCurrentWidget(AbaDados());
  if (auto* abas = findChild<QTabWidget*>(QStringLiteral("pcDocumentos")))
    abas->setTabVisible(abas->indexOf(findChild<QWidget*>(QStringLiteral("tsDocAnteriores"))), true);
  ConfiguraCampos();
  try {
    qv::ui::EsperaAberta dados("Capturando dados do CT-e.");
    ImportarCteSubContratacaoXML(caminho);
  } catch (const qv::core::SilentAbort&) {
    // Caught ahead of the general handler so that the user's own refusal is passed on without the
    // invalid file warning.
    CancelaEdicao();
    throw;
  } catch (const std::exception&) {
    // Here the exception stops: the half-filled document is dropped, the user is warned and the
    // caller gets a normal return.
    CancelaEdicao();
    API::Mensagem("Arquivo Ct-e Inválido!", TmAviso);
  }
}

// Expects cdsDados to be in edition already. The file is read whole first, then come the parties,
// the three lists of documents carried, the previous document and the cargo. Each list is emptied
// before it is filled, so rows are replaced, not added to.
void TForm_Cadastro_CTe::ImportarCteSubContratacaoXML(const std::string& caminho) {
  ::cte::TCTe c;
  ::cte::TCTeR leitor(c);
  // The reader was built over `c`, so LerXml leaves its result there; the content must be assigned
  // before it runs.
  leitor.Arquivo = LeArquivoXml(caminho);
  leitor.LerXml();
  // The Id is "CTe" followed by the 44-digit key, 47 characters. Checking it here stops a bad file
  // before any person is registered or changed, and guarantees the substr that takes the key
  // further down.
  if (c.infCTe.Id.size() < 47) throw qv::core::AppError("Arquivo Ct-e Inválido!");

  if (const auto cfop = ChaveCfop(c.ide.CFOP)) PoeEm(cdsDados, "CODCFOP", Variant(cfop));
  const auto remetente = Pessoa(Parte(c.rem, c.rem.xFant, c.rem.enderReme), "Remetente");
  AplicaParte(kRemetente, *remetente);
  const auto destinatario = Pessoa(Parte(c.dest, {}, c.dest.enderDest), "Destinatário");
  AplicaParte(kDestinatario, *destinatario);
  // The contracting carrier is the expeditor, and pays.
  ::cte::TParte emitente;
  // The issuer's block has its own types, so it is copied into a common party and address to go
  // through the same Parte and Pessoa as the others.
  emitente.CNPJCPF = c.emit.CNPJ;
  emitente.IE = c.emit.IE;
  emitente.xNome = c.emit.xNome;
  emitente.fone = c.emit.enderEmit.fone;
  ::cte::TEndereco endereco;
  endereco.xLgr = c.emit.enderEmit.xLgr;
  endereco.nro = c.emit.enderEmit.nro;
  endereco.xCpl = c.emit.enderEmit.xCpl;
  endereco.xBairro = c.emit.enderEmit.xBairro;
  endereco.cMun = c.emit.enderEmit.cMun;
  endereco.xMun = c.emit.enderEmit.xMun;
  endereco.CEP = c.emit.enderEmit.CEP;
  endereco.UF = c.emit.enderEmit.UF;
  // The issuer's address in the CT-e layout carries no country, so Brazil is filled in.
  endereco.cPais = 1058;
  endereco.xPais = "BRASIL";
  // Kept until the end of the import, because the same person is also the issuer of the previous
  // document.
  const auto expedidor = Pessoa(Parte(emitente, {}, endereco), "Expedidor");
  AplicaParte(kExpedidor, *expedidor);

  const auto& docs = c.infCTeNorm.infDoc;
  cdsNFeCte.EmptyDataSet();
  for (int i = 0; i < docs.infNFe.Count(); ++i) {
    const auto& n = docs.infNFe.GetItem(i);
    cdsNFeCte.Append();
    PoeEm(cdsNFeCte, "CHAVENFE", Variant(n.chave));
    PoeEm(cdsNFeCte, "PINSUFRAMA", Pin(n.PIN));
    PoeEm(cdsNFeCte, "DATAPREVISTA", Data(n.dPrev));
    cdsNFeCte.Post();
  }
  cdsNFCte.EmptyDataSet();
  for (int i = 0; i < docs.infNF.Count(); ++i) {
    const auto& n = docs.infNF.GetItem(i);
    const auto numero = qv::text::LeInteiro<std::int64_t>(n.nDoc);
    // Tested before Append, so a number that is not an integer leaves no half-filled row; it ends
    // the whole import.
    if (!numero) throw qv::core::AppError("Arquivo Ct-e Inválido!");
    cdsNFCte.Append();
    PoeEm(cdsNFCte, "NUMERONF", Variant(*numero));
    PoeEm(cdsNFCte, "SERIE", Variant(n.serie));
    PoeEm(cdsNFCte, "VALORBC", Valor(n.vBC));
    PoeEm(cdsNFCte, "VALORICMS", Valor(n.vICMS));
    PoeEm(cdsNFCte, "VALORPRODUTOS", Valor(n.vProd));
    PoeEm(cdsNFCte, "VALORBCST", Valor(n.vBCST));
    PoeEm(cdsNFCte, "VALORICMST", Valor(n.vST));
    PoeEm(cdsNFCte, "NUMEROROMANEIO", Variant(n.nRoma));
    PoeEm(cdsNFCte, "NUMEROPEDIDO", Variant(n.nPed));
    PoeEm(cdsNFCte, "PESO", Variant(n.nPeso));
    PoeEm(cdsNFCte, "PINSUFRAMA", Pin(n.PIN));
    // Only the producer's note becomes 4; every other model is recorded as 1.
    PoeEm(cdsNFCte, "MODELO", Variant(n.modelo == dfeConversao::moNFProdutor ? 4 : 1));
    PoeEm(cdsNFCte, "DATAEMISSAO", Data(n.dEmi));
    PoeEm(cdsNFCte, "VALORTOTAL", Valor(n.vNF));
    PoeEm(cdsNFCte, "CFOP", Variant(std::to_string(n.nCFOP)));
    // The CFOP text is kept in any case, as "6353"; the register's key is added only when
    // ChaveCfop finds one.
    if (const auto cfop = ChaveCfop(n.nCFOP)) PoeEm(cdsNFCte, "CODCFOP", Variant(cfop));
    cdsNFCte.Post();
  }
  cdsNFOutrosCte.EmptyDataSet();
  for (int i = 0; i < docs.infOutros.Count(); ++i) {
    const auto& o = docs.infOutros.GetItem(i);
    cdsNFOutrosCte.Append();
    // The engine's enumerator is turned into the layout's code and then into an integer, with 0
    // when that code is not numeric.
    PoeEm(cdsNFOutrosCte, "TIPODOCUMENTO",
          Variant(qv::text::LeInteiro<std::int64_t>(::cte::TipoDocumentoToStr(o.tpDoc)).value_or(0)));
    PoeEm(cdsNFOutrosCte, "DESCRICAO", Variant(o.descOutros));
    PoeEm(cdsNFOutrosCte, "NUMERO", Variant(o.nDoc));
    PoeEm(cdsNFOutrosCte, "DATAEMISSAO", Data(o.dEmi));
    PoeEm(cdsNFOutrosCte, "VALORTOTAL", Valor(o.vDocFisc));
    cdsNFOutrosCte.Post();
  }
  // The subcontracted CT-e is the previous document, whatever the list held.
  if (EmEdicao(&cdsDocAnteriores)) cdsDocAnteriores.Cancel();
  cdsDocAnteriores.EmptyDataSet();
  cdsDocAnteriores.Append();
  PoeEm(cdsDocAnteriores, "TIPODOCUMENTO", Variant(13));
  // Skips the three letters "CTe" and takes the 44 digits after them.
  PoeEm(cdsDocAnteriores, "CHAVECTE", Variant(c.infCTe.Id.substr(3, 44)));
  // Called between Append and Post, while the new row is still open.
  AplicaEmissorAnterior(*expedidor);
  cdsDocAnteriores.Post();

  const auto& carga = c.infCTeNorm.infCarga;
  PoeEm(cdsDados, "PRODUTOPREDOMINANTE", Variant(carga.proPred));
  PoeEm(cdsDados, "OUTRASINFCARGA", Variant(carga.xOutCat));
  PoeEm(cdsDados, "VALORCARGA", Valor(carga.vCarga));
  // The cargo may be stated in several measures, and each becomes a row of its own.
  cdsPeso.EmptyDataSet();
  for (int i = 0; i < carga.infQ.Count(); ++i) {
    const auto& q = carga.infQ.GetItem(i);
    cdsPeso.Append();
    PoeEm(cdsPeso, "QUANTIDADE", Variant(q.qCarga));
    PoeEm(cdsPeso, "TIPOMEDIDA", Variant(q.tpMed));
    // Stores the enumerator's own number, not the layout's text code, so the stored values depend
    // on the order of the engine's enumeration.
    PoeEm(cdsPeso, "UNIDADE", Variant(static_cast<int>(q.cUnid)));
    cdsPeso.Post();
  }
}

}  // namespace qv::cte
