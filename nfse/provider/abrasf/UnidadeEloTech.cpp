// EloTech's municipal system: ABRASF v2 at 2.03 in its own dialect. Every request names who asks in an
// IdentificacaoRequerente block (CNPJ, registration, the web-service password and the test flag) where the
// layout names the provider; the RPS lists its services item by item, each with its deduction in the
// system's one-letter codes; the cancellation carries the note's access key and is answered under
// tcRetCancelamento. The request element itself is the SOAP body: no header, no SOAPAction, and the answer
// is the body's content whole. Nothing is signed; the connection offers no client certificate.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The system's message namespace, also what the envelope's "nfse" prefix stands for.
constexpr std::string_view kNameSpaceEloTech = "http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd";

// Rows give just the service and its element, so the SOAPAction and answer name stay empty.
// GerarNFSe has no row, which goes with EnviarUnitario being turned off in PadroesEloTech. The
// declared size must follow the rows: one row too many fails to compile, one too few leaves a
// blank entry at the end.
constexpr std::array<TOperacaoUnidade, 9> kOperacoesEloTech{{
    {Recepcionar, "RecepcionarLoteRps"},
    {RecepcionarSincrono, "RecepcionarLoteRpsSincrono"},
    {ConsultarLote, "ConsultarLoteRps"},
    {ConsultarNFSePorRps, "ConsultarNfsePorRps"},
    {ConsultarNFSePorFaixa, "ConsultarNfseFaixa"},
    {ConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado"},
    {ConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado"},
    {Cancelar, "CancelarNfse"},
    {SubstituirNFSe, "SubstituirNfse"},
}};

// Decoding entities can leave a bare "&" in the text: "A &amp;amp; B" turns into "A &amp; B" and
// then "A & B", which an XML parser refuses. EscaparEComercial is in the list to put such an
// ampersand back into escaped form.
constexpr std::array kFiltroEloTech{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverEspacosEntreTags,
                                    TPassoFiltro::RemoverDeclaracao, TPassoFiltro::RemoverPrefixosDesnecessarios,
                                    TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::EscaparEComercial};

// The form depends on nothing in the unit's state, so one static object, built on the first call,
// serves every caller and the returned reference stays valid.
const TFormaEnvio& FormaEloTech(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::Direto, .TagRetorno = {}, .Operacoes = kOperacoesEloTech,
                                 .NameSpace = {kNameSpaceEloTech, kNameSpaceEloTech}, .SemTags = true};
  return forma;
}

// The deduction kinds in the system's letters; anything else reads as materials.
constexpr TCodigo<TTipoDeducao> kTipoDeducaoEloTech[] = {
    {tdMateriais, "M"}, {tdSubEmpreitada, "S"}, {tdEquipamento, "E"}};

// These settings and the overrides further down depend on each other; change one side only
// together with the other.
void PadroesEloTech(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.Identificador.clear();
  g.CancPreencherCodVerificacao = true;
  g.DetalharServico = true;
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  // The password asked for here is the one MontarIdentificacaoRequerente writes into Senha.
  g.Autenticacao().RequerLogin = true;
  g.ServicosDisponibilizados().EnviarUnitario = false;
  // Goes with GerarGrupoListaItensServico, which writes one ItemServico for each service of the
  // note.
  g.Particularidades.PermiteMaisDeUmServico = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.03";
  // EmbrulharPedidoConsultaLoteRps asks by NumeroLote and sends no protocol, so the batch number
  // is what the query needs.
  p.GetConfigMsgDados().UsarNumLoteConsLote = true;
  // The messages get the same namespace that FormaEloTech gives the envelope; both come from the
  // one constant so that they cannot drift apart.
  p.AplicarNameSpaceMensagens(std::string(kNameSpaceEloTech));
  p.AplicarSchemaUnico("nfse_v2_03.xsd");
  // Writer and reader both convert through the provider, so this one table serves both directions:
  // tdSubEmpreitada goes out as "S" and "S" comes back as tdSubEmpreitada.
  p.Tabelas().TipoDeducao = {kTipoDeducaoEloTech};
}

// In the occurrence settings 1 writes the field always, 0 only when it has a value, and -1 never.
void EscritorEloTech(TNFSeW_ABRASFv2& w) {
  w.NrOcorrCodigoMunic_2 = 1;
  // The service code and the CNAE are dropped from the general service data because GerarItem
  // writes them inside each item.
  w.NrOcorrCodigoMunic_1 = w.NrOcorrItemListaServico = w.NrOcorrCodigoCNAE = w.NrOcorrCodTribMun_1 =
      w.NrOcorrRespRetencao = w.NrOcorrOptanteSimplesNacional = -1;
  // GerarItem reads this same setting for the code of each item, so a change here alters the item
  // list too.
  w.FormatoItemListaServico = filsSemFormatacao;
  // With 1 a zero amount is still written, so the message states that there is no deduction,
  // discount or other retention.
  w.NrOcorrValorDeducoes = w.NrOcorrDescIncond = w.NrOcorrDescCond = w.NrOcorrOutrasRet = 1;
  w.NrOcorrAliquotaPis = w.NrOcorrRetidoPis = w.NrOcorrAliquotaCofins = w.NrOcorrRetidoCofins = w.NrOcorrAliquotaInss =
      w.NrOcorrRetidoInss = w.NrOcorrAliquotaIr = w.NrOcorrRetidoIr = w.NrOcorrAliquotaCsll = w.NrOcorrRetidoCsll = 1;
  w.NrOcorrValorCpp = w.NrOcorrAliquotaCpp = w.NrOcorrRetidoCpp = 0;
  w.NrOcorrInscEstTomador_2 = 0;
  // An Id on the declaration serves as the target of a signature's reference, and this system's
  // messages are not signed.
  w.GerarIDDeclaracao = false;
}

// The content goes in verbatim because it is often markup already, so free text has to be escaped
// by the caller, as is done for ChaveAcesso. The name is repeated in the closing tag and therefore
// cannot carry attributes; elements that need them are put together by hand.
std::string GrupoEloTech(const std::string& nome, const std::string& conteudo) {
  return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

// The RPS's services item by item at the end of Servico, each with its deduction.
class TNFSeW_Elotech203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;

 protected:
  // Builds the list from the note's items in their stored order; a note without items still yields
  // an empty ListaItensServico.
  No GerarGrupoListaItensServico() override {
    constexpr int kMaximo = 10;
    auto no = CriarElemento("ListaItensServico");
    const auto& itens = NFSe.Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) no->AppendChild(GerarItem(itens[i]));
    // Going over the limit only warns and cuts nothing: 12 items give 12 ItemServico elements and
    // a single alert.
    if (itens.Count() > kMaximo)
      AdicionarAlerta("#54", "ItemServico", "",
                      "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kMaximo));
    return no;
  }

 private:
  // A field that produced no node arrives here as null and is skipped, so callers can append
  // optional fields without testing each one.
  static void Anexar(dfe::TXmlNode& pai, No filho) {
    if (filho) pai.AppendChild(std::move(filho));
  }
  // Writes a number with two decimals, 1234.5 as 1234.50. Ocorrencia follows the same convention
  // as the writer's settings: 1 keeps a zero in the message, 0 lets it drop out.
  No Decimal(const char* Id, const char* Tag, int Max, int Ocorrencia, double v) {
    return AdicionarCampo(XmlBase::TTipoCampo::tcDe2, Id, Tag, 1, static_cast<std::int16_t>(Max),
                          static_cast<std::int16_t>(Ocorrencia), dfe::Variant(v));
  }
  // Elements appear in the order of these calls, and a schema that defines a sequence accepts no
  // other order, so a new field must be inserted at its proper place.
  No GerarItem(const TItemServicoCollectionItem& it) {
    auto no = CriarElemento("ItemServico");
    Anexar(*no, Texto("#54", "ItemListaServico", 1, 6, 1,
                      AplicarFormatoItemServico(it.ItemListaServico, FormatoItemListaServico)));
    Anexar(*no, Texto("#54", "CodigoCnae", 1, 7, 0, it.CodigoCnae));
    Anexar(*no, Texto("#54", "Descricao", 1, 4000, 0, it.Descricao));
    Anexar(*no, Texto("#54", "Tributavel", 1, 1, 0, FpAOwner.SimNaoToStr(it.Tributavel)));
    Anexar(*no, Decimal("#54", "Quantidade", 17, 1, it.Quantidade));
    Anexar(*no, Decimal("#54", "ValorUnitario", 17, 1, it.ValorUnitario.ToDouble()));
    // The names differ between model and message: ValorDesconto carries the conditional discount
    // and ValorLiquido carries ValorTotal. LerGrupoServicos maps them back the same way, so both
    // sides must change together.
    Anexar(*no, Decimal("#54", "ValorDesconto", 17, 1, it.DescontoCondicionado.ToDouble()));
    Anexar(*no, Decimal("#54", "ValorLiquido", 17, 1, it.ValorTotal.ToDouble()));
    // tdNenhum has no letter in kTipoDeducaoEloTech, so an item without a deduction gets no
    // DadosDeducao block at all.
    if (it.DadosDeducao.TipoDeducao != tdNenhum) no->AppendChild(GerarGrupoDadosDeducao(it.DadosDeducao));
    return no;
  }
  No GerarGrupoDadosDeducao(const TDadosDeducao& d) {
    auto no = CriarElemento("DadosDeducao");
    Anexar(*no, Texto("#54", "TipoDeducao", 1, 1, 1, FpAOwner.TipoDeducaoToStr(d.TipoDeducao)));
    // Punctuation is removed before the length decides the element: "00.000.000/0001-00" leaves 14
    // digits and goes out as Cnpj, while 11 digits or fewer, an empty document included, go out as
    // Cpf.
    const std::string doc = qv::text::SoDigitos(d.CpfCnpj);
    if (doc.size() > 11) Anexar(*no, Texto("#54", "Cnpj", 14, 14, 1, doc));
    else Anexar(*no, Texto("#54", "Cpf", 11, 11, 1, doc));
    Anexar(*no, Texto("#54", "NumeroNotaFiscalReferencia", 1, 15, 0, d.NumeroNotaFiscalReferencia));
    Anexar(*no, Decimal("#54", "ValorTotalNotaFiscal", 15, 1, d.ValorTotalNotaFiscal.ToDouble()));
    // Percentage and amount are both optional, so a deduction can be stated by either one, while
    // the referenced note's total above is always written.
    Anexar(*no, Decimal("#54", "PercentualADeduzir", 15, 0, d.PercentualADeduzir));
    Anexar(*no, Decimal("#54", "ValorADeduzir", 15, 0, d.ValorADeduzir.ToDouble()));
    return no;
  }
};

// The services back item by item, with their deductions.
class TNFSeR_EloTech203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

 protected:
  void LerGrupoListaServicos(No* n) override {
    // The writer closes Servico with the list; a list directly in the declaration is read too.
    No* lista = abrasf::Filho(n, "ListaItensServico");
    // Servico is searched only when the declaration has no list of its own, so a reply holding
    // both does not get its items twice. With neither, the note's items stay as they were.
    if (!lista) lista = abrasf::Filho(abrasf::Filho(n, "Servico"), "ListaItensServico");
    if (lista) LerGrupoServicos(lista);
  }

 private:
  // For quantities and percentages, which the model keeps as double; money goes through Dinheiro
  // instead.
  double Decimal2(No* n, const char* nome) const {
    return dfe::ParaDouble(ObterConteudo(abrasf::Filho(n, nome), XmlBase::TTipoCampo::tcDe2));
  }
  // Items are appended and the collection is not cleared first, so reading the same list twice
  // would double them.
  void LerGrupoServicos(No* lista) {
    auto& p = FpAOwner;
    bool ok = false;
    // The search ignores the namespace, so items are found whether or not the reply gives them a
    // prefix.
    for (No* item : lista->Childrens().FindAllAnyNs("ItemServico")) {
      auto& it = NFSe.Servico.ItemServico.New();
      it.ItemListaServico = FormatarCodigoItemLido(Texto(item, "ItemListaServico"));
      it.CodigoCnae = Texto(item, "CodigoCnae");
      it.Descricao = SemQuebra(Texto(item, "Descricao"));
      it.Tributavel = p.StrToSimNao(ok, Texto(item, "Tributavel"));
      it.Quantidade = Decimal2(item, "Quantidade");
      it.ValorUnitario = Dinheiro(item, "ValorUnitario");
      it.DescontoCondicionado = Dinheiro(item, "ValorDesconto");
      it.ValorTotal = Dinheiro(item, "ValorLiquido");
      // The deduction is filled in place inside the item just added.
      LerGrupoDadosDeducao(item, it.DadosDeducao);
    }
  }
  // An item without the block keeps the deduction it was created with, matching the writer, which
  // omits the block for tdNenhum.
  void LerGrupoDadosDeducao(No* item, TDadosDeducao& d) {
    No* g = abrasf::Filho(item, "DadosDeducao");
    if (!g) return;
    bool ok = false;
    d.TipoDeducao = FpAOwner.StrToTipoDeducao(ok, Texto(g, "TipoDeducao"));
    d.CpfCnpj = Texto(g, "Cnpj");
    // The writer sends the document as either Cnpj or Cpf; both come back into the one CpfCnpj
    // field, with Cnpj tried first.
    if (d.CpfCnpj.empty()) d.CpfCnpj = Texto(g, "Cpf");
    d.NumeroNotaFiscalReferencia = Texto(g, "NumeroNotaFiscalReferencia");
    d.ValorTotalNotaFiscal = Dinheiro(g, "ValorTotalNotaFiscal");
    d.PercentualADeduzir = Decimal2(g, "PercentualADeduzir");
    d.ValorADeduzir = Dinheiro(g, "ValorADeduzir");
  }
};

// Each EmbrulharPedido method turns the prepared parts in the parameters into the full request and
// leaves it in Response.ArquivoEnvio. Prefixo goes on the outer elements and Prefixo2 on the inner
// data types. Only the cancellation's answer is read here, in LerRespostaCancelaNFSe; the other
// answers are left to the base class.
class TNFSeProviderEloTech203 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

  // Who asks: the issuer's CNPJ, registration and web-service password, and whether this is a test. The
  // values are escaped, so a password with "<" or "&" reaches the service as typed.
  std::string MontarIdentificacaoRequerente() {
    const auto& e = Configuracoes().Geral().Emitente;
    const auto x = [](const std::string& s) { return dfeAuxiliar::EscaparXML(s); };
    // Environment 2 gives Homologa "true"; any other value gives "false".
    return "<IdentificacaoRequerente><CpfCnpj><Cnpj>" + x(e.CNPJ) + "</Cnpj></CpfCnpj><InscricaoMunicipal>" +
           x(e.InscMun) + "</InscricaoMunicipal><Senha>" + x(e.WSSenha) + "</Senha><Homologa>" +
           (Ambiente() == 2 ? "true" : "false") + "</Homologa></IdentificacaoRequerente>";
  }

 protected:
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) override {
    const std::string& P = p.Prefixo;
    const std::string& T = p.Prefixo2;
    // Outside the two batch modes p.Xml is wrapped as it stands, with neither a requester block
    // nor a LoteRps around it.
    if (Response.ModoEnvio != meLoteAssincrono && Response.ModoEnvio != meLoteSincrono) {
      Response.ArquivoEnvio = NoElementoDeEnvio(p, p.Xml);
      return;
    }
    // The requester stands before LoteRps, not inside it. The attribute strings are joined
    // straight onto the tag name, so each must be empty or begin with a space. QuantidadeRps
    // counts the loaded notes while ListaRps takes p.Xml, so both have to come from the same set
    // of notes.
    Response.ArquivoEnvio = NoElementoDeEnvio(
        p, MontarIdentificacaoRequerente() + "<" + P + "LoteRps" + p.NameSpace2 + p.IdAttr + p.Versao + ">" +
               GrupoEloTech(T + "NumeroLote", Response.NumeroLote) + MontarIdentificacaoEmitente(T) +
               GrupoEloTech(T + "QuantidadeRps", std::to_string(Componente().NotasFiscais().Count())) +
               GrupoEloTech(T + "ListaRps", p.Xml) + "</" + P + "LoteRps>");
  }
  void EmbrulharPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response, const TNFSeParamsResponse& p) override {
    Response.ArquivoEnvio = Envio(p, p.TagEnvio, MontarIdentificacaoRequerente() +
                                                     GrupoEloTech(p.Prefixo + "NumeroLote", Response.NumeroLote));
  }
  void EmbrulharPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         const TNFSeParamsResponse& p) override {
    // Here the requester comes after the RPS identification, whereas the other requests that carry
    // it put it first.
    const std::string& T = p.Prefixo2;
    Response.ArquivoEnvio =
        Envio(p, p.TagEnvio,
              GrupoEloTech(p.Prefixo + "IdentificacaoRps", GrupoEloTech(T + "Numero", Response.NumeroRps) +
                                                           GrupoEloTech(T + "Serie", Response.SerieRps) +
                                                           GrupoEloTech(T + "Tipo", Response.TipoRps)) +
                  MontarIdentificacaoRequerente());
  }
  void EmbrulharPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    // The three note queries share Consulta and differ only in the root element, which is named
    // here and not taken from p.TagEnvio.
    Response.ArquivoEnvio = Consulta(Response, p, "ConsultarNfseFaixaEnvio");
  }
  void EmbrulharPedidoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response,
                                                  const TNFSeParamsResponse& p) override {
    Response.ArquivoEnvio = Consulta(Response, p, "ConsultarNfseServicoPrestadoEnvio");
  }
  void EmbrulharPedidoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response,
                                                const TNFSeParamsResponse& p) override {
    Response.ArquivoEnvio = Consulta(Response, p, "ConsultarNfseServicoTomadoEnvio");
  }
  void EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    const std::string& T = p.Prefixo2;
    const auto& inf = *Response.InfCancelamento;
    // p.Serie, like p.Motivo below, is joined without a surrounding element, so it must arrive as
    // finished markup or empty.
    const std::string identificacao =
        GrupoEloTech(T + "Numero", inf.NumeroNFSe) + p.Serie + MontarIdentificacaoEmitente(T) +
        GrupoEloTech(T + "CodigoMunicipio", std::to_string(Configuracoes().Geral().CodigoMunicipio()));
    // ChaveAcesso sits between the note's identification and the cancellation code and takes no
    // prefix, unlike its neighbours. The key is trimmed and then escaped, so stray blanks around
    // it do not reach the service.
    Response.ArquivoEnvio =
        Envio(p, "CancelarNfseEnvio",
              MontarIdentificacaoRequerente() + "<" + T + "Pedido><" + T + "InfPedidoCancelamento" + p.IdAttr +
                  p.NameSpace2 + ">" + GrupoEloTech(T + "IdentificacaoNfse", identificacao) +
                  GrupoEloTech("ChaveAcesso", dfeAuxiliar::EscaparXML(std::string(qv::text::Apara(inf.ChaveNFSe)))) +
                  GrupoEloTech(T + "CodigoCancelamento", inf.CodCancelamento) + p.Motivo + "</" + T +
                  "InfPedidoCancelamento></" + T + "Pedido>");
  }
  void EmbrulharPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    // Only the cancellation's Pedido goes into the substitution; the requester is named once, outside.
    const auto i = Response.PedCanc.find("<Pedido>");
    // The closing tag is searched from the opening one onwards, so the piece cut out cannot end
    // before it begins.
    const auto f = i == std::string::npos ? std::string::npos : Response.PedCanc.find("</Pedido>", i);
    // The 9 is the length of "</Pedido>": with the opening tag at 100 and the closing one at 400,
    // 309 characters are taken, ending right after the closing tag. Without an opening tag the
    // result is empty. PedCanc is overwritten, so it must hold the cancellation request on entry
    // and holds only the extract afterwards.
    Response.PedCanc = i == std::string::npos ? std::string()
                       : f == std::string::npos ? Response.PedCanc.substr(i)
                                                : Response.PedCanc.substr(i, f + 9 - i);
    // Inside SubstituicaoNfse the cancellation comes first and the replacing RPS in p.Xml follows
    // it.
    Response.ArquivoEnvio = Envio(p, p.TagEnvio, MontarIdentificacaoRequerente() + "<" + p.Prefixo +
                                                     "SubstituicaoNfse" + p.IdAttr + ">" + Response.PedCanc + p.Xml +
                                                     "</" + p.Prefixo + "SubstituicaoNfse>");
  }

  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    using abrasf::Filho;
    using abrasf::TextoDe;
    // An empty answer is reported on its own and never reaches the parser.
    if (Response.ArquivoRetorno.empty()) {
      AdicionarErro(Response, "X201");
      Response.Sucesso = false;
      return;
    }
    // A reply that cannot be parsed becomes error X999 in the response, so the caller sees a
    // failed cancellation and not an exception.
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      // The service's messages are collected before the confirmation is looked for, so its own
      // explanation precedes the X209, X210 or X204 that LerCancelamento may add.
      ColetarMensagens(doc.Root(), Response, "ListaMensagemRetorno", "MensagemRetorno");
      LerCancelamento(doc.Root(), Response);
    } catch (const std::exception& e) {
      AdicionarErro(Response, "X999", std::string("Erro de Conexão: ") + e.what());
    }
    // A missing confirmation is no success, whatever messages came before it.
    Response.Sucesso = Response.Erros.Count() == 0;
  }

 private:
  // Puts the message namespace on the root element and inserts the body unchanged; p.NameSpace
  // must bring its own leading space or be empty.
  static std::string Envio(const TNFSeParamsResponse& p, const std::string& raiz, const std::string& corpo) {
    return "<" + p.Prefixo + raiz + p.NameSpace + ">" + corpo + "</" + p.Prefixo + raiz + ">";
  }
  // The page number closes the request, after the filters already built in p.Xml. InfConsultaNFSe
  // must be set, as it is read without a test.
  std::string Consulta(TNFSeConsultaNFSeResponse& Response, const TNFSeParamsResponse& p, const char* raiz) {
    return Envio(p, raiz, MontarIdentificacaoRequerente() + p.Xml +
                              GrupoEloTech(p.Prefixo + "Pagina", std::to_string(Response.InfConsultaNFSe->Pagina)));
  }
  // Walks down to the confirmation, with a separate error code for each missing level: X209 for
  // the return element, X210 for the cancellation, X204 for the confirmation. As
  // LerRespostaCancelaNFSe judges success by the error count, any of them makes the cancellation
  // fail.
  void LerCancelamento(dfe::TXmlNode* R, TNFSeCancelaNFSeResponse& Response) {
    using abrasf::Filho;
    using abrasf::TextoDe;
    dfe::TXmlNode* N = Filho(R, "tcRetCancelamento");
    if (!N) return AdicionarErro(Response, "X209");
    N = Filho(N, "NfseCancelamento");
    if (!N) return AdicionarErro(Response, "X210");
    N = Filho(N, "ConfirmacaoCancelamento");
    if (!N) return AdicionarErro(Response, "X204");
    auto& ret = *Response.RetCancelamento;
    ret.DataHora = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(N, "DataHora"), FpFormatoDataHora));
    dfe::TXmlNode* inf = Filho(Filho(N, "Pedido"), "InfPedidoCancelamento");
    // From here on the cancellation is confirmed, so missing details add no error and simply leave
    // their fields unfilled.
    if (!inf) return;
    ret.Pedido.CodigoCancelamento = TextoDe(inf, "CodigoCancelamento");
    dfe::TXmlNode* id = Filho(inf, "IdentificacaoNfse");
    if (!id) return;
    auto& i = ret.Pedido.IdentificacaoNfse;
    i.Numero = TextoDe(id, "Numero");
    // The document may come inside CpfCnpj or directly as Cnpj. A CPF found in the group is stored
    // in the Cnpj field as well, so that field can hold either kind.
    if (dfe::TXmlNode* doc = Filho(id, "CpfCnpj")) {
      i.Cnpj = TextoDe(doc, "Cnpj");
      if (i.Cnpj.empty()) i.Cnpj = TextoDe(doc, "Cpf");
    } else {
      i.Cnpj = TextoDe(id, "Cnpj");
    }
    i.InscricaoMunicipal = TextoDe(id, "InscricaoMunicipal");
    i.CodigoMunicipio = TextoDe(id, "CodigoMunicipio");
  }
};

}  // namespace

// The three factories at the end make the unit use the writer, provider and reader defined above;
// without them those overrides would not take effect. Designated initialisers have to keep the
// order in which the structure declares its members.
const TDescricaoUnidade kEloTech203{
    .Provedor = "TNFSeProviderEloTech203", .Cliente = "TNFSeXWebserviceEloTech203",
    .Escritor = "TNFSeW_Elotech203", .Leitor = "TNFSeR_EloTech203", .Padroes = PadroesEloTech,
    .Forma = FormaEloTech, .Filtro = kFiltroEloTech, .AjustarEscritor = EscritorEloTech,
    .NovoEscritor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeW_ABRASFv2> {
      return std::make_unique<TNFSeW_Elotech203>(p, n);
    },
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderEloTech203>(&o, d);
    },
    .NovoLeitor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeR_ABRASFv2> {
      return std::make_unique<TNFSeR_EloTech203>(p, n);
    }};

}  // namespace nfse::provider::unidades
