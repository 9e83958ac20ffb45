/*
 * Translates a saved manifest record into the engine's document, one group of the layout after
 * another. PreencheMDFe sets the order, and part of it matters: the CIOT group uses what the road
 * and insurance groups have already written. Company fields come through the context, and register
 * rows through the context's lookup or, without one, from the database. The record keeps its lists
 * flat, so children are found by comparing control numbers with their parent's. A register row or
 * CEP that is required and not found raises an AppError, which leaves the document partly filled.
 */
#include "fiscal/mdfe/modelo/PreencheMDFe.h"

#include "core/base/Erros.h"
#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "engines/mdfe/MDFe.h"
#include "fiscal/mdfe/registro/MDFe.h"

namespace qv::mdfe {

using qv::core::TClasseBase;
using namespace qv::cte::preenche_detail;
namespace dc = dfeConversao;
namespace eng = pmdfeMDFe;

namespace {

// A context with no company callback reads as a company whose fields are all empty.
std::string Empresa(const TContextoMDFe& ctx, std::string_view campo) {
  return ctx.empresa ? ctx.empresa(campo) : std::string();
}

std::unique_ptr<TClasseBase> Registro(const TContextoMDFe& ctx, std::string_view classe, std::string_view campo,
                                      std::int64_t valor) {
  // A lookup given by the context replaces the database entirely: its answer stands, and a null
  // one is not followed by a second search.
  if (ctx.registro) return ctx.registro(classe, campo, valor);
  // The vehicle is the fleet's class, above this room: asked through its role.
  auto o = classe == qv::app::PapelVeiculo::kClasse ? qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria()
                                                    : std::make_unique<TClasseBase>(std::string(classe));
  o->SetFiltro(campo, qv::core::tcIgual, qv::data::Variant(valor), {}, true);
  // Null tells the caller that there is no such row; whether that is an error is decided above, by
  // calling Exigido or not.
  if (!o->Read()) return nullptr;
  return o;
}

// A register row the manifest cannot go without.
std::unique_ptr<TClasseBase> Exigido(const TContextoMDFe& ctx, std::string_view classe, std::int64_t valor,
                                     std::string_view oQue) {
  // Looks the row up by CODIGO and never returns null, so callers may dereference the result at
  // once. The message names the thing and its code, as in "Motorista de código 15 não encontrado."
  auto o = Registro(ctx, classe, "CODIGO", valor);
  if (!o)
    throw qv::core::AppError("Erro no preenchimento do MDF-e",
                             std::string(oQue) + " de código " + std::to_string(valor) + " não encontrado.");
  return o;
}

// A CEP the document needs as a number.
int CepExigido(const std::string& texto, std::string_view campo) {
  // Zero or less means that the text gave no CEP. The message quotes the text and the field, since
  // a manifest carries several CEPs.
  const int cep = Cep(texto);
  if (cep <= 0)
    throw qv::core::AppError("Erro no preenchimento do MDF-e",
                             "'" + texto + "' não é um CEP válido (" + std::string(campo) + ").");
  return cep;
}

// A code 1..n of the record as the enumeration's position from its first value; none otherwise.
template <typename E>
void Enumerado(E& destino, std::int64_t codigo, std::int64_t primeiro, std::int64_t ultimo) {
  // Code 3 in the range 1 to 12 becomes position 2; code 0 or 13 changes nothing, so the target
  // keeps the value it had. This relies on the engine's enumeration having its values in the same
  // order as the record's codes, with no gaps.
  if (codigo >= primeiro && codigo <= ultimo) destino = static_cast<E>(codigo - primeiro);
}

// The toll-voucher conversions take the code as the layout writes it: empty for none.
std::string CodigoDuplo(std::int64_t v) { return v == 0 ? std::string() : StrZero(std::to_string(v), 2); }

// Compares the two fields as integers. This is the join used between the record's flat lists, and
// the field names may differ on each side.
bool Mesmo(const TClasseBase& a, std::string_view ca, const TClasseBase& b, std::string_view cb) {
  return I(a, ca) == I(b, cb);
}

void Identificacao(const TMDFe& r, eng::TMDFe& d, const TContextoMDFe& ctx) {
  auto& ide = d.Ide;
  // The first two digits of a municipality's IBGE code are its state: 3550308 gives 35.
  ide.cUF = IntTexto(Empresa(ctx, "CODMUNICIPIO").substr(0, 2));
  ide.tpAmb = ctx.xml.ambiente;
  // These codes start at 0, so the code is already the enumeration's position; one out of range
  // keeps the engine's default.
  Enumerado(ide.tpEmit, I(r, "TIPOEMITENTE"), 0, 1);
  Enumerado(ide.tpTransp, I(r, "TIPOTRANSPORTADOR"), 0, 3);
  ide.modelo = "58";
  ide.serie = Int(r, "SERIE");
  ide.nMDF = Int(r, "NUMERO");
  ide.cMDF = Int(r, "CODIGONUMERICOMDFE");
  // An empty or unknown modal becomes road, in step with ModalMDFe and with the choice of group in
  // PreencheMDFe. Changing one of the three means changing the others.
  switch (I(r, "TIPOMODALIDATE")) {
    case 2: ide.modal = ::mdfe::moAereo; break;
    case 3: ide.modal = ::mdfe::moAquaviario; break;
    case 4: ide.modal = ::mdfe::moFerroviario; break;
    default: ide.modal = ::mdfe::moRodoviario; break;
  }
  ide.dhEmi = Data(r, "DATAHORAEMISSAO");
  ide.tpEmis = ctx.xml.formaEmissao;
  ide.procEmi = dc::peAplicativoContribuinte;
  ide.verProc = S(r, "VERSAOPROC");
  // With no loading municipality the group and UFIni are simply not written, but a code that is
  // given must exist in the register.
  if (const auto ini = I(r, "CODMUNINI"); ini > 0) {
    auto m = Exigido(ctx, "TMunicipio", ini, "Município de carregamento");
    auto& c = ide.infMunCarrega.New();
    c.cMunCarrega = Int(*m, "CODIGO");
    c.xMunCarrega = S(*m, "NOME");
    ide.UFIni = Trim(S(*m, "UF"));
  }
  // Only the state is needed here; Documentos writes the unloading municipality itself, and there
  // it cannot be absent.
  if (const auto fim = I(r, "CODMUNFIM"); fim > 0)
    ide.UFFim = Trim(S(*Exigido(ctx, "TMunicipio", fim, "Município de descarregamento"), "UF"));
  for (const auto& p : r.Percurso) ide.infPercurso.New().UFPer = Trim(S(*p, "UF"));
}

// The issuer is the logged company, not something kept in the record, so the XML carries the
// company's data as they are when it is written.
void Emitente(eng::TMDFe& d, const TContextoMDFe& ctx) {
  auto e = [&](std::string_view n) { return Empresa(ctx, n); };
  auto& m = d.emit;
  m.CNPJCPF = SemMascara(e("CNPJ"));
  m.IE = e("IE");
  m.xNome = e("RAZAO");
  m.xFant = e("FANTASIA");
  auto& a = m.enderEmit;
  a.xLgr = e("ENDERECO");
  a.nro = e("NUMERO");
  a.xCpl = e("COMPLEMENTO");
  a.xBairro = e("BAIRRO");
  a.cMun = IntTexto(e("CODMUNICIPIO"));
  a.xMun = e("CIDADE");
  a.CEP = CepExigido(e("CEP"), "CEP da empresa");
  a.UF = e("UF");
  a.fone = e("TELEFONE");
}

void ResponsavelTecnico(eng::TMDFe& d, const TContextoMDFe& ctx) {
  d.infRespTec.CNPJ = ctx.respTec.CNPJ;
  d.infRespTec.xContato = ctx.respTec.xContato;
  d.infRespTec.email = ctx.respTec.email;
  d.infRespTec.fone = ctx.respTec.fone;
}

// A template because the traction vehicle and the trailer are distinct engine types that share
// these field names.
template <typename V>
void DadosVeiculo(const TClasseBase& v, V& o) {
  o.placa = SemMascara(S(v, "PLACA"));
  // Nine to eleven digits: an older, shorter number is padded to nine; today's eleven go whole.
  const std::string renavam = SemMascara(S(v, "RENAVAM"));
  // For example, "12345678" goes as "012345678", while "12345678901" is left untouched.
  o.RENAVAM = renavam.size() >= 9 ? renavam : StrZero(renavam, 9);
  o.tara = Int(v, "TARA");
  o.capKG = Int(v, "CAPACIDADEKG");
  o.capM3 = Int(v, "CAPACIDADEM3");
  Enumerado(o.tpCar, I(v, "TIPOCARROCERIA"), 0, 5);
  o.UF = Trim(S(v, "UF"));
}

void Proprietario(const TClasseBase& v, eng::Tprop& p) {
  // Only "F" selects the fields of a natural person; any other value, a blank one included, reads
  // the CNPJ and the company's state registration.
  const bool fisica = Trim(S(v, "PROPRIETARIOTIPOPESSOA")) == "F";
  const std::string ie = Trim(S(v, fisica ? "PROPRIETARIOIEPF" : "PROPRIETARIOIEPJ"));
  // The owner's registration is never sent blank: without one the text "ISENTO" goes in its place.
  p.IE = ie.empty() ? "ISENTO" : ie;
  p.CNPJCPF = S(v, fisica ? "PROPRIETARIOCPF" : "PROPRIETARIOCNPJ");
  p.xNome = S(v, "NOMEPROPRIETARIO");
  p.UF = Trim(S(v, "PROPRIETARIOUF"));
  p.RNTRC = S(v, "PROPRIETARIORNTRC");
  Enumerado(p.tpProp, I(v, "PROPRIETARIOTIPO"), 0, 2);
}

void Rodoviario(const TMDFe& r, eng::TMDFe& d, const TContextoMDFe& ctx) {
  auto& rodo = d.rodo;
  // Padded with zeros to eight digits: "123456" becomes "00123456".
  rodo.infANTT.RNTRC = StrZero(Empresa(ctx, "RNTRC"), 8);
  // "0" is treated as no CIOT, like a blank. The value left in rodo.CIOT is what the CIOT step
  // tests later to decide whether to write its own group.
  if (const std::string ciot = Trim(S(r, "CIOT")); !ciot.empty() && ciot != "0") rodo.CIOT = ciot;
  for (const auto& item : r.Veiculo) {
    auto v = Exigido(ctx, qv::app::PapelVeiculo::kClasse, I(*item, "CODVEICULO"), "Veículo");
    // The row marked "S" fills the single traction object, and the others each add a trailer. One
    // row at most should be marked, since a second would write over the first one's fields.
    if (Trim(S(*item, "PRINCIPAL")) == "S") {
      auto& t = rodo.veicTracao;
      t.cInt = SemMascara(S(*v, "CODIGOEXTERNO"));
      DadosVeiculo(*v, t);
      // The owner is written for the traction alone, and only when PROPRIO holds "T".
      if (Trim(S(*v, "PROPRIO")) == "T") Proprietario(*v, t.prop);
      // The register's codes 1..6 are the enumeration's positions after "not applicable".
      if (const auto rodado = I(*v, "TIPORODADO"); rodado >= 1 && rodado <= 6)
        t.tpRod = static_cast<dc::TpcteTipoRodado>(rodado);
    } else {
      auto& reb = rodo.veicReboque.New();
      // The company's own code of the vehicle, as the traction's: the register's key is the
      // database's, past the layout's ten characters.
      reb.cInt = SemMascara(S(*v, "CODIGOEXTERNO"));
      DadosVeiculo(*v, reb);
    }
  }
  for (const auto& item : r.Motorista) {
    auto p = Exigido(ctx, "TPessoa", I(*item, "CODMOTORISTA"), "Motorista");
    // Drivers hang from the traction vehicle in the layout, so they are added there whichever
    // vehicles are listed.
    auto& c = rodo.veicTracao.condutor.New();
    c.xNome = S(*p, "NOME");
    // The CPF is kept in a second register, found by the person's code. A driver must exist as a
    // person, but a missing natural-person row only leaves the CPF empty.
    auto pf = Registro(ctx, "TPessoaFisica", "CODPESSOA", I(*p, "CODIGO"));
    c.CPF = pf ? SemMascara(S(*pf, "CPF")) : std::string();
  }
  // Without vouchers the whole group stays untouched, the vehicle combination category included.
  if (!r.ValePedagio.empty()) {
    auto& vale = rodo.infANTT.valePed;
    for (const auto& item : r.ValePedagio) {
      auto& disp = vale.disp.New();
      disp.CNPJForn = SemMascara(S(*item, "CNPJFORNECEDOR"));
      disp.CNPJPg = SemMascara(S(*item, "CNPJRESPOSANVEL"));
      disp.nCompra = S(*item, "NUMERO");
      // A zero or negative value is not copied, so the field keeps the engine's default.
      if (const auto valor = V(*item, "VALORVALEPEDAGIO"); valor > Currency()) disp.vValePed = valor;
      // A voucher of a kind the layout no longer takes (the MDF-e's technical note 2025.001 v1.03), as
      // a manifest saved before it may hold, is named, not sent to be refused by the schema.
      if (const auto t = I(*item, "TIPO"); t == 2 || t == 3)
        throw qv::core::AppError("Erro no preenchimento do MDF-e",
                                 std::string("O vale-pedágio ") + (t == 2 ? "do tipo Cupom" : "do tipo Cartão") +
                                     " não é mais aceito pelo leiaute do MDF-e (Nota Técnica 2025.001 v1.03): informe TAG ou "
                                     "Leitura de placa.");
      bool ok = true;
      // Type 1 is looked up as "01" and type 0 as an empty text. The result is used only if the
      // conversion recognised the code.
      const auto tipo = ::mdfe::StrToTpValePed(ok, CodigoDuplo(I(*item, "TIPO")));
      if (ok) disp.tpValePed = tipo;
    }
    bool ok = true;
    // The category belongs to the manifest and not to a voucher, so it is read from the header
    // record and written once, after the loop.
    const auto categoria = ::mdfe::StrToCategCombVeic(ok, CodigoDuplo(I(r, "CATEGORIACOMBINACAOVEICULO")));
    if (ok) vale.categCombVeic = categoria;
  }
  for (const auto& pag : r.FormaPagamentoFrete) {
    auto& p = rodo.infANTT.infPag.New();
    p.xNome = S(*pag, "NOMERESPONSAVELPAGFRETE");
    // 0 is a company and 1 a natural person. Any other type leaves CNPJCPF unset, and the foreign
    // identification copied below is then what names the payer.
    switch (I(*pag, "TIPOPESSOARESPAGFRETE")) {
      case 0: p.CNPJCPF = SemMascara(S(*pag, "CNPJRESPPAGFRETE")); break;
      case 1: p.CNPJCPF = SemMascara(S(*pag, "CPFRESPPAGFRETE")); break;
      default: break;
    }
    p.idEstrangeiro = S(*pag, "IDEESTRANGRESPPAGFRETE");
    p.infBanc.codBanco = Trim(S(*pag, "COMPENSACAO"));
    p.infBanc.codAgencia = Trim(S(*pag, "AGENCIA"));
    p.infBanc.CNPJIPEF = SemMascara(S(*pag, "CNPJINSTPAGAMENTO"));
    p.infBanc.PIX = Trim(S(*pag, "PIX"));
    Enumerado(p.indAltoDesemp, I(*pag, "INDALTODESEMP"), 0, 1);
    // The components of all payments sit in one list; those whose CONTROLE differs from this
    // payment's are passed over.
    for (const auto& comp : r.ListFormaPagamentoFreteComponente) {
      if (!Mesmo(*comp, "CONTROLE", *pag, "CONTROLE")) continue;
      auto& c = p.Comp.New();
      // A switch and not Enumerado because the codes are not consecutive: they jump from 4 to 99.
      // An unknown code leaves the engine's default type.
      switch (I(*comp, "TIPOCOMPONENTE")) {
        case 1: c.tpComp = ::mdfe::tcValePedagio; break;
        case 2: c.tpComp = ::mdfe::tcImpostos; break;
        case 3: c.tpComp = ::mdfe::tcDespesas; break;
        case 4: c.tpComp = ::mdfe::tcFrete; break;
        case 99: c.tpComp = ::mdfe::tcOutros; break;
        default: break;
      }
      c.vComp = V(*comp, "VALORCOMPONENTE");
      c.xComp = S(*comp, "DESCRICAOCOMPONENTE");
      // The contract total, the payment form and the advance are fields of the payment in the
      // layout but are stored on the component rows. Each matching component writes them again, so
      // the rows of one payment are expected to agree.
      p.vContrato = V(*comp, "VALORTOTALCONTRATO");
      Enumerado(p.indPag, I(*comp, "FORMAPAGAMENTOCOMPONENTE"), 0, 1);
      // Tests the form set on the line before, so the order of the two matters: the advance is
      // copied only for payment in instalments.
      if (p.indPag == ::mdfe::ipPrazo) p.vAdiant = V(*comp, "VALORADIANTAMENTO");
    }
    // Instalments are joined to the payment in the same way, by CONTROLE, and are copied whatever
    // the payment form.
    for (const auto& prazo : r.ListFormaPagamentoFretePrazo) {
      if (!Mesmo(*prazo, "CONTROLE", *pag, "CONTROLE")) continue;
      auto& parcela = p.infPrazo.New();
      parcela.nParcela = Int(*prazo, "NUMEROPARCELA");
      parcela.dVenc = Data(*prazo, "VENCIMENTOPARCELA");
      parcela.vParcela = V(*prazo, "VALORPARCELA");
    }
  }
}

void Aquaviario(const TMDFe& r, eng::TMDFe& d) {
  // A record without a vessel row leaves the whole waterway group empty, terminals and convoy
  // included.
  if (!r.Aquaviario) return;
  const TClasseBase& a = *r.Aquaviario;
  auto& q = d.aquav;
  q.irin = S(a, "IRIN");
  // The vessel type is written with two digits: "1" becomes "01".
  q.tpEmb = StrZero(S(a, "TIPOEMBARCACAO"), 2);
  q.cEmbar = S(a, "CODIGOEMBARCACAO");
  q.xEmbar = S(a, "NOMEEMBARCACAO");
  q.nViagem = std::to_string(I(a, "NUMEROVIAGEM"));
  q.cPrtEmb = S(a, "CODIGOPORTOEMBARQUE");
  q.cPrtDest = S(a, "CODIGOPORTODESEMBARQUE");
  q.prtTrans = S(a, "CODIGOPORTOTRANSBORDO");
  Enumerado(q.tpNav, I(a, "TIPONAVEGACAO"), 0, 1);
  // The waterway lists may be absent from the record, so each one is tested before its loop.
  if (r.ListTerminais)
    for (const auto& t : *r.ListTerminais) {
      // One list holds both ends of the trip: type 0 is a loading terminal and any other type an
      // unloading one.
      if (I(*t, "TIPO") == 0) {
        auto& c = q.infTermCarreg.New();
        c.cTermCarreg = S(*t, "CODIGOTERMINAL");
        c.xTermCarreg = S(*t, "NOME");
      } else {
        auto& c = q.infTermDescarreg.New();
        c.cTermDescarreg = S(*t, "CODIGOTERMINAL");
        c.xTermDescarreg = S(*t, "NOME");
      }
    }
  if (r.ListEmbarcacaoComboio)
    for (const auto& e : *r.ListEmbarcacaoComboio) {
      auto& c = q.infEmbComb.New();
      c.cEmbComb = S(*e, "IDENTIFICACAO");
      c.xBalsa = S(*e, "BALSA");
    }
  if (r.ListUnidadeCarga)
    for (const auto& u : *r.ListUnidadeCarga) {
      auto& c = q.infUnidCargaVazia.New();
      c.idUnidCargaVazia = S(*u, "IDENTIFICACAO");
      // Here the codes start at 1, so type 1 is the enumeration's first position; the transport
      // units below follow the same rule up to 7.
      Enumerado(c.tpUnidCargaVazia, I(*u, "TIPO"), 1, 4);
    }
  if (r.ListUnidadeTransporte)
    for (const auto& u : *r.ListUnidadeTransporte) {
      auto& c = q.infUnidTranspVazia.New();
      c.idUnidTranspVazia = S(*u, "IDENTIFICACAO");
      Enumerado(c.tpUnidTranspVazia, I(*u, "TIPO"), 1, 7);
    }
}

void ProdutoPredominante(const TMDFe& r, eng::TMDFe& d) {
  // Both the flag and a row are needed: a product still listed while the flag is not "S" is not
  // written. Only the first row is used, since the layout takes a single predominant product.
  if (Trim(S(r, "POSSUEPRODUTOPREDOMINANTE")) != "S" || r.ProdutoPredominante.empty()) return;
  const TClasseBase& p = *r.ProdutoPredominante.front();
  auto& o = d.prodPred;
  Enumerado(o.tpCarga, I(p, "TIPOCARGA"), 1, 12);
  o.xProd = S(p, "DESCRICAOPRODUTO");
  o.cEAN = Trim(S(p, "CEAN"));
  o.NCM = Trim(S(p, "NCM"));
  // The places are written only when INFORMALOTACAO is "S". Both CEPs then become required, and a
  // bad one stops the filling with an error that tells loading from unloading.
  if (Trim(S(p, "INFORMALOTACAO")) == "S") {
    o.infLocalCarrega.CEP = CepExigido(S(p, "CEPCARREGAMENTO"), "CEP do carregamento");
    o.infLocalCarrega.latitude = D(p, "LATITUDECARREGAMENTO");
    o.infLocalCarrega.longitude = D(p, "LONGITUDECARREGAMENTO");
    o.infLocalDescarrega.CEP = CepExigido(S(p, "CEPDESCARREGAMENTO"), "CEP do descarregamento");
    o.infLocalDescarrega.latitude = D(p, "LATITUDEDESCARREGAMENTO");
    o.infLocalDescarrega.longitude = D(p, "LONGITUDEDESCARREGAMENTO");
  }
}

void Documentos(const TMDFe& r, eng::TMDFe& d, const TContextoMDFe& ctx) {
  auto& mun = d.infDoc.infMunDescarga.New();
  // All documents go under one unloading municipality, the header's CODMUNFIM. It is required
  // here, so a manifest without it gets past Identificacao and is stopped at this line.
  auto m = Exigido(ctx, "TMunicipio", I(r, "CODMUNFIM"), "Município de descarregamento");
  mun.cMunDescarga = Int(*m, "CODIGO");
  mun.xMunDescarga = S(*m, "NOME");
  for (const auto& cte : r.Cte) {
    auto& c = mun.infCTe.New();
    c.chCTe = Trim(S(*cte, "CHAVECTE"));
    for (const auto& u : r.ListCteInfUnidadeTransp) {
      // Two joins in a row: the unit's CONTROLE names its CT-e, while its CONTROLEUNITARIO is the
      // number its seals carry. For CT-e 2, a unit with CONTROLE 2 and CONTROLEUNITARIO 5 takes
      // the seals whose CONTROLE is 5.
      if (!Mesmo(*u, "CONTROLE", *cte, "CONTROLE")) continue;
      auto& unidade = c.infUnidTransp.New();
      Enumerado(unidade.tpUnidTransp, I(*u, "TIPOUNIDADETRANSPORTE"), 1, 7);
      unidade.idUnidTransp = S(*u, "INDICADORUNITTRANSP");
      for (const auto& l : r.ListLacreUnidadeTransp)
        if (Mesmo(*l, "CONTROLE", *u, "CONTROLEUNITARIO")) unidade.lacUnidTransp.New().nLacre = S(*l, "NUMEROLACRE");
    }
    // Dangerous goods hang from the CT-e itself, not from a transport unit, so they are matched
    // with the CT-e's number.
    for (const auto& p : r.ListCteProdPerigosos) {
      if (!Mesmo(*p, "CONTROLE", *cte, "CONTROLE")) continue;
      auto& peri = c.peri.New();
      peri.nONU = S(*p, "NUMEROONU");
      peri.xNomeAE = S(*p, "NOMEPRODEMBARQUE");
      peri.xClaRisco = S(*p, "CLASSERISCO");
      peri.grEmb = S(*p, "GRUPOEMBALAGEM");
      peri.qTotProd = S(*p, "QUANTTOTALPROD");
      peri.qVolTipo = S(*p, "QUANTTIPOVALUMES");
    }
  }
  for (const auto& nfe : r.NFe) {
    auto& n = mun.infNFe.New();
    // EMISSAO 1 takes the key from CHAVENFE; any other value takes it from CHAVENFETERCEIROS.
    n.chNFe = Trim(S(*nfe, I(*nfe, "EMISSAO") == 1 ? "CHAVENFE" : "CHAVENFETERCEIROS"));
    n.SegCodBarra = Trim(S(*nfe, "SEGUNDOCODIGOBARRAS"));
  }
}

void InformacoesAdicionais(const TMDFe& r, eng::TMDFe& d) {
  // The insurance text is added to the typed note here, at filling time, and is not stored in the
  // record. The line break between them is written even when one of the two is empty.
  d.infAdic.infCpl = S(r, "OBSGERAL") + "\r\n" + MontaTextoSeguros(r);
  d.infAdic.infAdFisco = S(r, "OBSFISCO");
}

void Seguros(const TMDFe& r, eng::TMDFe& d, const TContextoMDFe& ctx) {
  for (const auto& s : r.Seguro) {
    std::string responsavel;
    ::mdfe::TRspSegMDFe tipo;
    // With 1 the document comes from the company's own row, whatever the insurance row holds. With
    // 2 it comes from the insurance row, as CNPJ for person type 0 and as CPF otherwise. Any other
    // code skips the row before anything is added, which is also why `tipo` always has a value
    // below.
    switch (I(*s, "RESPONSAVELSEGURO")) {
      case 1: responsavel = Empresa(ctx, "CNPJ"), tipo = ::mdfe::rsEmitente; break;
      case 2:
        responsavel = S(*s, I(*s, "TIPOPESSOARESPSEGURO") == 0 ? "CNPJRESPSEGURO" : "CPFRESPSEGURO");
        tipo = ::mdfe::rsTomadorServico;
        break;
      default: continue;
    }
    // Each insurance written also adds its responsible as a contracting party, and the CIOT step
    // later takes the first of them.
    d.rodo.infANTT.infContratante.New().CNPJCPF = responsavel;
    auto& seg = d.seg.New();
    seg.respSeg = tipo;
    seg.CNPJCPF = responsavel;
    seg.xSeg = S(*s, "NOMESEGURADORA");
    seg.CNPJ = S(*s, "CNPJSEGURADORA");
    seg.nApol = S(*s, "APOLICESEGURADORA");
    // An insurer's endorsements are those with its CONTROLE; one without any is still written,
    // with an empty list.
    for (const auto& a : r.ListSeguroAverbacao)
      if (Mesmo(*a, "CONTROLE", *s, "CONTROLE")) seg.aver.New().nAver = S(*a, "NUMEROAVERBACAO");
  }
}

void Totalizadores(const TMDFe& r, eng::TMDFe& d) {
  // Counted from the same record lists that Documentos walks, so the totals agree with the
  // documents written.
  d.tot.qCTe = static_cast<int>(r.Cte.size());
  d.tot.qNFe = static_cast<int>(r.NFe.size());
  d.tot.vCarga = V(r, "VALORCARGA");
  // Only 2 is tonnes; any other unit code counts as kilograms, the unit a new manifest starts with
  // (1).
  d.tot.cUnid = I(r, "UNIDADE") == 2 ? dc::uTON : dc::uKG;
  d.tot.qCarga = D(r, "QUANTIDADECARGA");
}

// Layout 3.00 reads the CIOT only from infANTT, beside who generated it: the contracting party the
// insurance names, else the issuer. The road group's own CIOT serves layout 1.00 alone.
void CIOT(eng::TMDFe& d, const TContextoMDFe& ctx) {
  auto& antt = d.rodo.infANTT;
  if (d.rodo.CIOT.empty()) return;
  auto& c = antt.infCIOT.New();
  c.CIOT = d.rodo.CIOT;
  // With a first insurance under the emitter's responsibility this is the company's CNPJ; under
  // the contracting party's, it is that party's document. Without any insurance written, the
  // company's CNPJ is used.
  c.CNPJCPF = SemMascara(antt.infContratante.Count() > 0 ? antt.infContratante[0].CNPJCPF : Empresa(ctx, "CNPJ"));
}

}  // namespace

// Returns an empty text when there is no insurance, so the heading never stands alone. Otherwise
// each insurance gives two lines: who is responsible with the insurer's data, and its
// endorsements.
std::string MontaTextoSeguros(const TMDFe& r) {
  if (r.Seguro.empty()) return {};
  std::string t = "Seguros de Carga\r\n";
  for (const auto& s : r.Seguro) {
    t += "Responsável : ";
    t += I(*s, "RESPONSAVELSEGURO") == 1 ? "Emitente  |  " : "Contratante  |  ";
    t += "Seguradora : " + S(*s, "NOMESEGURADORA") + "  |  " + "CNPJ : " + S(*s, "CNPJSEGURADORA") + "  |  " +
         "Apólice :" + S(*s, "APOLICESEGURADORA");
    std::string averbacoes;
    // Numbers are joined with a bar between them: "A1" and "A2" give "A1 | A2". Without
    // endorsements the label is still written, followed by nothing.
    for (const auto& a : r.ListSeguroAverbacao)
      if (Mesmo(*a, "CONTROLE", *s, "CONTROLE"))
        averbacoes += (averbacoes.empty() ? "" : " | ") + S(*a, "NUMEROAVERBACAO");
    t += "\r\nAverbação :" + averbacoes + "\r\n";
  }
  return t;
}

// Expects a document just added to the engine: groups are appended with New(), so filling the same
// one twice would repeat the route, documents and insurance.
void PreencheMDFe(const TMDFe& r, eng::TMDFe& d, const TContextoMDFe& ctx) {
  Identificacao(r, d, ctx);
  Emitente(d, ctx);
  ResponsavelTecnico(d, ctx);
  // Air and rail (2 and 4) have no group of their own filled here; the remaining steps run for
  // them as for the others.
  switch (I(r, "TIPOMODALIDATE")) {
    case 2: case 4: break;
    case 3: Aquaviario(r, d); break;
    default: Rodoviario(r, d, ctx); break;
  }
  ProdutoPredominante(r, d);
  Documentos(r, d, ctx);
  InformacoesAdicionais(r, d);
  Seguros(r, d, ctx);
  // Must follow Rodoviario, which leaves the CIOT number, and Seguros, which leaves the
  // contracting parties. Run earlier, it would find no number or name the company instead of the
  // contracting party.
  CIOT(d, ctx);
  Totalizadores(r, d);
}

}  // namespace qv::mdfe
