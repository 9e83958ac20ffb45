/*
 * Turns the XML replies of municipal services into result records: returned notes, batch receipts,
 * batch status, cancellations, a session hash and a viewing address. Each LerXml cleans the reply
 * with LimparRetorno, then picks a reading by Provedor, with an ABRASF form as the usual fallback
 * for receipts, status and cancellations. The readings share one stateful tag reader through
 * Leitura: a search makes the element it finds the current group, and field reads apply to that
 * group, so the order of searches and reads is part of the logic. A true result mostly says that
 * the reply could be read, while refusals by the service are found in the message lists and in
 * Sucesso. Exceptions end as false, and whatever was filled before them stays in the result.
 */
#include "nfse/classic/RetornoNFSe.h"

#include <array>
#include <string_view>

#include "engines/core/DFeVariant.h"
#include "nfse/classic/ElementoXml.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/common/Inteiro.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

using dfeConversao::tcDat;
using dfeConversao::tcDatHor;
using dfeConversao::tcStr;

// The tag-reader vocabulary every reply reader of this engine uses.
struct Leitura {
  // Held by reference: the position lives in the reader, so two Leitura values over the same
  // TLeitor move each other's current group.
  TLeitor& l;
  // Items count from 1, which lets callers loop with n = 1, 2, 3 until the first miss. An empty
  // text from rExtrai counts as a miss, so it also ends such a loop.
  bool Extrai(int nivel, std::string_view tag, int item = 1) { return !l.rExtrai(nivel, tag, {}, item).empty(); }
  // Character references left by the reply's escaping ("&#227;") read as their letters.
  std::string Str(std::string_view tag) { return elementoxml::DecodificarEntidades(l.rCampo(tcStr, tag).AsString()); }
  // Callers such as LerNotas take a result of 0 as "no date" and then try another element.
  dfe::TDateTime Data(std::string_view tag) { return dfe::ParaDataHora(l.rCampo(tcDat, tag)); }
  dfe::TDateTime DataHora(std::string_view tag) { return dfe::ParaDataHora(l.rCampo(tcDatHor, tag)); }
  // The whole text as the current group.
  void Tudo() { l.Grupo = l.Arquivo; }
  // Code, message and correction of the current group.
  TMsgRetornoNFSe& Mensagem(TMsgRetornoLista& lista, std::string_view codigo = "Codigo",
                            std::string_view mensagem = "Mensagem", std::string_view correcao = "Correcao") {
    // The entry is added before anything is read, so a call adds one message even when all the
    // tags are missing. An empty correction name skips that read. Fill further fields through the
    // returned reference before adding the next entry.
    TMsgRetornoNFSe& m = lista.emplace_back();
    m.Codigo = Str(codigo);
    m.Mensagem = Str(mensagem);
    if (!correcao.empty()) m.Correcao = Str(correcao);
    return m;
  }
  // An ABRASF "MensagemRetorno": the RPS it names, then code, message and correction.
  TMsgRetornoNFSe& MensagemComRps(TMsgRetornoLista& lista) {
    // Number, series and type are read from the message's own group, with no step down into a
    // nested identification element, so the group is still the right one when the code and text
    // are read.
    TMsgRetornoNFSe& m = lista.emplace_back();
    m.IdentificacaoRps.Numero = Str("Numero");
    m.IdentificacaoRps.Serie = Str("Serie");
    bool valido = false;
    m.IdentificacaoRps.Tipo = pnfsConversao::StrToTipoRPS(valido, Str("Tipo"));
    m.Codigo = Str("Codigo");
    m.Mensagem = Str("Mensagem");
    m.Correcao = Str("Correcao");
    return m;
  }
  // The errors, then the alerts, of a "mensagemRetorno" element.
  void ErrosEAlertas(TMsgRetornoLista& lista) {
    // The root is selected again on each pass, and a missing error list only skips to the alerts,
    // so a reply with alerts alone is still read.
    for (auto [nome, tipo] : {std::pair{"listaErros", "erro"}, std::pair{"listaAlertas", "alerta"}}) {
      if (!Extrai(1, "mensagemRetorno") || !Extrai(2, nome)) continue;
      for (int n = 1; Extrai(3, tipo, n); ++n) Mensagem(lista, "cdMensagem", "dsMensagem", "dsCorrecao");
    }
  }
  // The "mensagens" elements of the EL system: four characters of code, the text from the eighth on;
  // the first without a text ends the list.
  void MensagensEL(TMsgRetornoLista& lista) {
    // For "E001 - Lote" (11 characters) the code is "E001", the three characters " - " are dropped
    // and the message is "Lote". A text of seven characters or fewer has no message part and stops
    // the loop. Trimming serves only the emptiness test; the stored message keeps its spaces.
    for (int n = 1; Extrai(1, "mensagens", n); ++n) {
      const std::string t = Str("mensagens");
      const std::string mensagem = t.size() > 7 ? t.substr(7) : std::string();
      if (qv::text::Apara(mensagem).empty()) break;
      TMsgRetornoNFSe& m = lista.emplace_back();
      m.Codigo = t.substr(0, 4);
      m.Mensagem = mensagem;
    }
  }
  // The keys of the São Paulo layout inside the current level-k element.
  void ChavesSP(int k, TChaveNFeRPS& chave) {
    // The caller must have selected the element at level k - 1. With neither key present the
    // record stays untouched; with both, the provider inscription of ChaveRPS replaces the one
    // read from ChaveNFe.
    if (Extrai(k, "ChaveNFe")) {
      chave.InscricaoPrestador = Str("InscricaoPrestador");
      chave.Numero = Str("Numero");
      if (chave.Numero.empty()) chave.Numero = Str("NumeroNFe");
      chave.CodigoVerificacao = Str("CodigoVerificacao");
    }
    if (Extrai(k, "ChaveRPS")) {
      chave.InscricaoPrestador = Str("InscricaoPrestador");
      chave.SerieRPS = Str("SerieRPS");
      chave.NumeroRPS = Str("NumeroRPS");
    }
  }
  // São Paulo's batch information inside the current header.
  void InformacoesLoteSP(TInformacoesLote& i) {
    // Searches at level 3, so the header has to be the current level-2 element when this is
    // called. The sender is the CNPJ, or the CPF when no CNPJ is given.
    if (!Extrai(3, "InformacoesLote")) return;
    i.NumeroLote = Str("NumeroLote");
    i.InscricaoPrestador = Str("InscricaoPrestador");
    i.CPFCNPJRemetente = Str("CNPJ");
    if (i.CPFCNPJRemetente.empty()) i.CPFCNPJRemetente = Str("CPF");
    i.DataEnvioLote = DataHora("DataEnvioLote");
  }
  // Each "Alerta", then each "Erro", of the level-1 root: code, description and the keys they name.
  void AlertasEErrosSP(TMsgRetornoLista& lista) {
    for (const char* tipo : {"Alerta", "Erro"})
      for (int n = 1; Extrai(2, tipo, n); ++n) {
        // Code and description are read before the keys because ChavesSP moves the current group
        // into the key elements.
        TMsgRetornoNFSe& m = Mensagem(lista, "Codigo", "Descricao", {});
        ChavesSP(3, m.ChaveNFeRPS);
      }
  }
  // Every SOAP fault of the whole text as its code and text.
  int FalhasSimples(TMsgRetornoLista& lista) {
    // The counter ends one past the last fault: with two faults the search fails at n = 3 and the
    // result is 2. TretSitLote uses this count to set an error status.
    int n = 1;
    for (; Extrai(1, "Fault", n); ++n) Mensagem(lista, "faultcode", "faultstring", {});
    return n - 1;
  }
  // Every SOAP fault of the whole text: "faultcode"/"faultstring", or the SOAP 1.2 "Code"/"Reason".
  void Falhas(TMsgRetornoLista& lista) {
    // The SOAP 1.1 names are read first, and each 1.2 name only fills a field that came back
    // empty, so one loop serves both envelope versions.
    for (int n = 1; Extrai(1, "Fault", n); ++n) {
      TMsgRetornoNFSe& m = lista.emplace_back();
      m.Codigo = Str("faultcode");
      if (m.Codigo.empty()) m.Codigo = Str("Code");
      m.Mensagem = Str("faultstring");
      if (m.Mensagem.empty()) m.Mensagem = Str("Reason");
      m.Correcao = Str("Detail");
    }
  }
};

// Linear search, meant for the short literal lists of this file.
bool Entre(TnfseProvedor p, std::initializer_list<TnfseProvedor> lista) {
  for (TnfseProvedor um : lista)
    if (um == p) return true;
  return false;
}

// Root elements of replies that may carry notes, tried in this order, and the first one found
// wins. The size has to follow the list: one name too many does not compile, while one too few
// leaves an empty name that would be searched like the others.
constexpr std::array<std::string_view, 44> kRaizes{
    "GerarNfseResposta", "GerarNfseResponse", "GerarNotaFiscalResult", "RecepcionarLoteRpsResult",
    "EnviarLoteRpsSincronoResposta", "ConsultarLoteRpsResposta", "ConsultaLoteRpsResposta", "ConsultarLoteRpsResult",
    "ConsultarNfseRpsResposta", "ConsultarNfseRpsRespostaV110", "ConsultarNfsePorRpsResult", "ConsultarNfseResposta",
    "ConsultarNfseResponse", "ConsultarNfseFaixaResposta", "ConsultarNfseServicoPrestadoResponse", "resPedidoLoteNFSe",
    "CancelarNfseResult", "RetornoConsultaRPS", "Enviarloterpssincronoresposta", "listaNfse", "ListaNfse", "nfse",
    "NFSE", "RetornoConsultaLote", "RetornoConsultaNFSeRPS", "RetornoEnvioRPS", "SubstituirNfseResposta",
    "consultarNotaReturn", "ConsultaNFeRecebidasResponse", "ConsultaNFeEmitidasResponse",
    "Sdt_consultanotasprotocoloout", "WS_ConsultaNfsePorRps.ExecuteResponse", "RecepcionarConsultaNotaCanceladaResult",
    "RespostaLoteRps", "Nfse", "RespostaConsultaNFSE", "RetornoConsulta", "RetornoConsultaNotas", "NotasConsultadas",
    "notasFiscais", "nfeRpsNotaFiscal", "nfdok", "retorno", "DadosNota"};

// Element names that hold one note each. LerNotas uses the first kind that occurs and cuts only
// that kind from the reply, so the order decides when several are present.
constexpr std::array<std::string_view, 7> kTiposNota{"tcCompNfse", "CompNfse", "ComplNfse", "RetornoConsultaRPS",
                                                     "NFe",        "Reg20Item", "NfseSubstituidora"};

// Elements whose content is kept as the note's XML, first match wins. "CompNfse" stands before
// "Nfse", so the wrapper is preferred when a note has both.
constexpr std::array<std::string_view, 13> kConteudoNota{"tcCompNfse", "NotaFiscalRelatorioDTO", "CompNfse",
                                                        "ComplNfse",  "RetornoConsultaRPS",     "NFe",
                                                        "Nfse",       "nfse",                   "ConsultaNFSe",
                                                        "NotasConsultadas", "NFS-e",           "Reg20Item",
                                                        "xml"};

// The provider's own note kinds, tried after the common ones: name and whether it sits one level deeper.
struct TipoProprio {
  std::string_view nome;
  bool maisFundo;
};
// The order of the tests is the order of the search. A provider can collect several kinds:
// proIssDSF gets "ConsultaNFSe", "NotasConsultadas" and then "Nota".
std::vector<TipoProprio> TiposDoProvedor(TnfseProvedor p) {
  std::vector<TipoProprio> t;
  if (p == proActcon) t.push_back({"Nfse", true});
  if (Entre(p, {proAgili, proAgiliv2, proDataSmart})) t.push_back({"Nfse", false});
  if (Entre(p, {proEquiplano, proIPM})) t.push_back({"nfse", false});
  if (Entre(p, {proNFSeBrasil, proISSJoinville})) t.push_back({"nota", false});
  if (p == proISSJoinville) t.push_back({"nota_recebida", false});
  if (Entre(p, {proIssDSF, proSiat})) t.insert(t.end(), {{"ConsultaNFSe", false}, {"NotasConsultadas", false}});
  if (Entre(p, {proInfisc, proInfiscv11})) t.push_back({"resPedidoLoteNFSe", false});
  if (p == proGoverna) t.push_back({"InfRetConsultaNotCan", false});
  if (Entre(p, {proIssDSF, proCTA})) t.push_back({"Nota", false});
  if (p == proEL) t.insert(t.end(), {{"notasFiscais", false}, {"nfeRpsNotaFiscal", false}});
  if (p == proSMARAPD) t.push_back({"nfdok", false});
  if (p == proISSNet) t.push_back({"NotaFiscalRelatorioDTO", false});
  if (p == proAssessorPublico) t.push_back({"NOTA", false});
  if (p == proSigIss) t.push_back({"DadosNota", false});
  return t;
}

// Where the next element of that name starts, from `de` on.
std::size_t InicioDoElemento(std::string_view texto, std::string_view nome, std::size_t de) {
  // Finds the element at any depth and returns the position of its '<'. The character after the
  // name must be '>', a space or ':', so a search for "Nfse" passes over "<NfseCancelamento>". The
  // comparison is case-sensitive, and an element written as "<Nfse/>" is not matched.
  for (std::size_t p = texto.find('<', de); p != std::string_view::npos; p = texto.find('<', p + 1)) {
    if (texto.compare(p + 1, nome.size(), nome) != 0) continue;
    const std::size_t depois = p + 1 + nome.size();
    if (depois < texto.size() && (texto[depois] == '>' || texto[depois] == ' ' || texto[depois] == ':')) return p;
  }
  return std::string_view::npos;
}

}  // namespace

// The readers below search for bare element names, so prefixes and namespace declarations have to
// be gone before the first search. proIssCuritiba loses only the xmlns declarations; its prefixes
// and xml:lang attributes are left in place.
std::string LimparRetorno(const std::string& texto, TnfseProvedor provedor) {
  if (provedor == proIssCuritiba) return pnfsConversao::RemoverDeclaracoesXmlns(texto);
  return pnfsConversao::RemoverDeclaracoesXmlns(
      pnfsConversao::RemoverAtributoXmlLang(pnfsConversao::RemoverPrefixosDoProvedor(texto, provedor)));
}

// ---------------------------------------------------------------------------------------------------
// Returned notes

bool TRetornoNFSe::LerXml() {
  // One flag goes through both steps: LerNotas sets it from the notes and LerMensagens may
  // overwrite it for some providers. The result of LerNotas itself is not used, because a reply
  // without a note root can still carry messages worth reading.
  bool ok = true;
  const std::string texto = LimparRetorno(Leitor.Arquivo, Provedor);
  Leitor.Arquivo = texto;
  try {
    LerNotas(texto, ok);
    LerMensagens(ok);
  } catch (const std::exception&) {
    ok = false;
  }
  return ok;
}

// Returns whether a known root was found; the outcome of the reading goes to ok. It works in four
// steps: find the root, read the header values, find the level that holds the notes, then cut and
// read the notes one by one.
bool TRetornoNFSe::LerNotas(const std::string& texto, bool& ok) {
  Leitura r{Leitor};
  // The layout version is taken from the whole reply once and handed to the reader of each note.
  const std::string versao = pnfsConversao::TipoRetornoCidade(texto);
  r.Tudo();
  bool raiz = false;
  for (std::string_view nome : kRaizes)
    if ((raiz = r.Extrai(1, nome))) break;
  // Names tried for one provider only, after the common roots have failed, so they cannot hide a
  // common root.
  if (!raiz && Provedor == proDataSmart) raiz = r.Extrai(1, "CompNfse");
  if (!raiz && Provedor == proISSJoinville) raiz = r.Extrai(1, "lote");
  if (!raiz && Provedor == proInfisc) raiz = r.Extrai(1, "NFS-e");
  if (!raiz) raiz = r.Extrai(1, "NotaFiscalRelatorioDTO");
  if (!raiz) return false;
  // Kept because the searches further down write into the same level and would lose the root.
  const std::string grupoRaiz = Leitor.Grupo;

  std::string lote = r.Str("NumeroLote");
  // "0" is this method's mark for a missing batch number or protocol. The note loop and the
  // ProTecnos block test for it.
  if (lote.empty()) lote = "0";
  dfe::TDateTime recebimento = 0;
  if (Provedor == proIPM)
    recebimento = r.DataHora("data_hora_conversao");
  else if (Provedor == proElotech)
    recebimento = r.Data("DataRecebimento");
  else
    recebimento = r.DataHora("DataRecebimento");
  // Second choice for replies that give the sending time but no receipt time. The value reaches a
  // note only in the ProTecnos block at the end.
  if (recebimento == 0) recebimento = r.DataHora("DataEnvioLote");
  std::string protocolo = r.Str(Provedor == proIPM ? "codigo_autenticidade" : "Protocolo");
  // This provider fills the protocol element with a sentence when there is none. It is cleared
  // here so that it becomes "0" below instead of being kept as a protocol.
  if (Provedor == proNFSeBrasil &&
      qv::text::Maiusculas(protocolo) == "NAO FOI GERADO NUMERO DE PROTOCOLO PARA ESSA TRANSACAO.")
    protocolo.clear();
  if (protocolo.empty()) protocolo = "0";
  Protocolo = protocolo;
  std::string situacao = r.Str(Provedor == proCenti ? "Status" : "Situacao");
  // A reply that names no status counts as "4", the value TretSitLote::LerXml_proSP also gives to
  // a batch that is not refused.
  if (situacao.empty()) situacao = "4";
  Situacao = situacao;

  // The level at which note elements are expected: 2 straight inside the root, 3 inside a list.
  // The element one level up is the holder the notes are cut from.
  int nivel = 2;
  for (std::string_view lista : {"ListaNfse", "notas", "RetSubstituicao"})
    if (r.Extrai(2, lista)) {
      nivel = 3;
      break;
    }
  if (r.Extrai(2, "RetornoConsultaCancelamento")) {
    nivel = 3;
    recebimento = dfe::DatePart(dfe::Agora());
  }
  // Runs after the list search, so a reply with "NFe" elements goes back to level 2 even if a list
  // was found, and the emission date replaces the receipt date.
  if (r.Extrai(2, "NFe")) {
    nivel = 2;
    recebimento = r.DataHora("DataEmissaoNFe");
  }
  if (Provedor == proDataSmart && r.Extrai(1, "NFSe")) nivel = 1;
  if (r.Extrai(1, "NFE") && Leitor.Grupo.find("NotaFiscalRelatorioDTO") != std::string::npos) nivel = 1;
  if (Provedor == proSystemPro && r.Extrai(1, "NfseSubstituidora")) nivel = 1;
  // The searches above may have left another element at the first level: the notes are looked for in
  // the root again.
  if (nivel == 2) Leitor.Nivel[1] = grupoRaiz;
  // If the list's slot is empty after the later level-2 searches, the root takes its place. The
  // notes are still found, since InicioDoElemento looks at any depth.
  if (nivel == 3 && Leitor.Nivel[2].empty()) Leitor.Nivel[2] = grupoRaiz;

  // The note elements are cut one after the other from the element that holds them: asking the tag reader
  // for the n-th one would scan the reply again from its start for every note.
  const std::string pai = Leitor.Nivel[static_cast<std::size_t>(nivel - 1)];
  // The common kinds come first and the provider's own kinds after them, so an own kind is used
  // only when no common one occurs in the holder.
  std::vector<std::string_view> tipos(kTiposNota.begin(), kTiposNota.end());
  std::string paiProprio;
  for (const TipoProprio& t : TiposDoProvedor(Provedor)) {
    // A kind one level deeper sits inside the first element of the holder's own level.
    if (t.maisFundo && paiProprio.empty()) paiProprio = Leitor.rExtrai(nivel, t.nome);
    // The views point at string literals, so they stay valid after the temporary list of this loop
    // is gone.
    tipos.push_back(t.nome);
  }
  // One kind is chosen for the whole reply. The view "onde" refers to pai or paiProprio, so
  // neither string may change while the loop below cuts from it.
  std::string_view tipo;
  std::string_view onde = pai;
  for (std::string_view t : tipos)
    if (InicioDoElemento(pai, t, 0) != std::string::npos) {
      tipo = t;
      break;
    }
  if (tipo.empty() && !paiProprio.empty())
    for (const TipoProprio& t : TiposDoProvedor(Provedor))
      if (t.maisFundo && InicioDoElemento(paiProprio, t.nome, 0) != std::string::npos) {
        tipo = t.nome;
        onde = paiProprio;
        break;
      }
  for (std::size_t cursor = 0; !tipo.empty();) {
    const std::size_t inicio = InicioDoElemento(onde, tipo, cursor);
    if (inicio == std::string::npos) break;
    const std::string fecho = "</" + std::string(tipo) + ">";
    // The first closing tag ends the note; without one the note runs to the end of the holder.
    // With a start at 20 and "</NFe>" found at 120, the end is 126, the cut has 106 characters and
    // the next search starts at 126.
    const std::size_t f = onde.find(fecho, inicio);
    const std::size_t fim = f == std::string::npos ? onde.size() : f + fecho.size();
    const std::string elemento(onde.substr(inicio, fim - inicio));
    // Moved before the note is read, so that a note that fails and takes the "continue" below
    // cannot be cut again without end.
    cursor = fim;

    std::string textoNota = elemento;
    if (elemento.find("<CompNfse>") != std::string::npos) {
      // Searching from 1 skips an opening tag at the very start, so only a "CompNfse" nested in
      // the element is cut out. If there is none, the whole element is kept. The 11 is the length
      // of "</CompNfse>".
      const std::size_t a = elemento.find("<CompNfse>", 1);
      const std::size_t b = a == std::string::npos ? a : elemento.find("</CompNfse>", a);
      if (b != std::string::npos) textoNota = elemento.substr(a, b + 11 - a);
    }
    // A fresh model for each note, so that a field missing from one note does not keep the value
    // of the note before.
    TNFSe modelo;
    TNFSeR leitor(modelo);
    leitor.VersaoXML = versao;
    leitor.Provedor = Provedor;
    leitor.ProvedorConf = Provedor;
    leitor.TabServicosExt = TabServicosExt;
    leitor.PathIniCidades = PathIniCidades;
    leitor.Leitor.Arquivo = textoNota;
    // A note that cannot be read adds no entry and the loop goes on. The flag holds the result of
    // the latest note.
    ok = leitor.LerXml();
    if (!ok) continue;

    TLerListaNFSeItem& item = ListaNFSe.NovaNota();
    item.NFSe = modelo;
    TNFSe& nota = item.NFSe;
    // The XML is chosen anew from the cut text: first the known content elements, then the two
    // fallbacks with their tags. The provider rules that follow may replace that choice.
    nota.XML.clear();
    for (std::string_view nome : kConteudoNota)
      if (auto c = elementoxml::Conteudo(textoNota, nome)) {
        nota.XML = *c;
        break;
      }
    if (nota.XML.empty())
      nota.XML = elementoxml::ComTags(textoNota, "nota_recebida").value_or(
          elementoxml::ComTags(textoNota, "Nota").value_or(""));
    // These providers keep the cut element as it stands; proAssessorPublico does so only when
    // nothing above matched.
    if (Entre(Provedor, {proAgili, proSMARAPD}) || (Provedor == proAssessorPublico && nota.XML.empty()))
      nota.XML = textoNota;
    if (Provedor == proEL)
      nota.XML = elementoxml::ComTags(textoNota, "notasFiscais")
                     .value_or(elementoxml::ComTags(textoNota, "nfeRpsNotaFiscal").value_or(""));
    // The batch number of the reply wins over the note's own. With "152" in the header each note
    // gets "152"; with the mark "0" each keeps what its own XML said.
    nota.NumeroLote = lote == "0" ? modelo.NumeroLote : lote;
    nota.Protocolo = protocolo;
    // proCONAM states the status in each note, and there "2" marks it cancelled. For the others
    // the status of the reply goes to all notes.
    nota.Situacao = Provedor == proCONAM ? modelo.Situacao : situacao;
    if (Provedor == proCONAM) nota.Cancelada = nota.Situacao == "2" ? snSim : snNao;
  }
  if (Provedor == ProTecnos) {
    // The header values need an entry to sit in, so a blank note is added when none was read. Only
    // the first note gets them, and a missing batch number or protocol makes the reading fail.
    if (ListaNFSe.CompNFSe.empty()) ListaNFSe.NovaNota();
    TNFSe& n = ListaNFSe.CompNFSe.front()->NFSe;
    n.NumeroLote = lote;
    n.dhRecebimento = recebimento;
    n.Protocolo = protocolo;
    if (lote == "0" || protocolo == "0") ok = false;
  }
  return true;
}

// Appends to the one message list of the result, first through searches made for all providers,
// then through provider blocks. Some of those blocks also set ok, over the value left by the
// notes. Level-2 searches depend on the level-1 element the reader holds at that point, so moving
// a block can change what it finds.
void TRetornoNFSe::LerMensagens(bool& ok) {
  Leitura r{Leitor};
  TMsgRetornoLista& msgs = ListaNFSe.MsgRetorno;
  r.Tudo();
  bool lista = false;
  for (std::string_view nome : {"ListaMensagemRetorno", "Listamensagemretorno", "ListaMensagemRetornoLote"})
    if ((lista = r.Extrai(1, nome))) break;
  if (lista)
    for (std::string_view tipo : {"MensagemRetorno", "MensagemRetornoLote", "tcMensagemRetorno"})
      for (int n = 1; r.Extrai(2, tipo, n); ++n) {
        // The message is read before stepping into "IdentificacaoRps", because that search makes
        // the identification the current group.
        TMsgRetornoNFSe& m = r.Mensagem(msgs);
        if (tipo == "MensagemRetorno" && Entre(Provedor, {proPVH, proPronimv2}) && r.Extrai(3, "IdentificacaoRps"))
          m.ChaveNFeRPS.Numero = r.Str("Numero");
      }
  r.FalhasSimples(msgs);
  r.ErrosEAlertas(msgs);
  if (r.Extrai(2, "Alertas"))
    for (int n = 1; r.Extrai(3, "Alerta", n); ++n) r.Mensagem(msgs, "Codigo", "Descricao", {});
  if (r.Extrai(2, "Erro")) r.Mensagem(msgs, "ErroID", "ErroMensagem", "ErroSolucao");
  if (r.Extrai(2, "Erros"))
    for (int n = 1; r.Extrai(3, "Erro", n); ++n) {
      TMsgRetornoNFSe& m = r.Mensagem(msgs, "Codigo", "Descricao", "AvisoTecnico");
      // An error without a description is taken from the text of the "Erro" element itself.
      if (m.Mensagem.empty()) m.Mensagem = r.Str("Erro");
    }
  TListaNFSe& resultado = ListaNFSe;
  // Adds a message with text only; its code stays empty.
  auto texto = [&](const std::string& t) { msgs.emplace_back().Mensagem = t; };
  if (Provedor == proNFSeBrasil && r.Extrai(2, "erros"))
    for (int n = 1; r.Extrai(3, "erro", n); ++n) texto(r.Str("erro"));
  if (Provedor == proGoverna) {
    // The service reports successes in the same element as problems, so texts with one of the
    // success phrases are dropped and the rest become messages.
    for (int n = 1; r.Extrai(2, "DesOco", n); ++n) {
      const std::string t = r.Str("DesOco");
      if (t.find("OK!") == std::string::npos && t.find("RPS já Importado") == std::string::npos &&
          t.find("Sucesso") == std::string::npos)
        texto(t);
    }
    for (int n = 1; r.Extrai(1, "InfRetConsultaNotCan", n); ++n) {
      // Any value but "N" is reported as cancelled.
      texto(r.Str("SitCan") != "N" ? "Nota cancelada!" : "Nota não cancelada!");
      const std::string data = r.Str("DatCan");
      if (!data.empty()) texto("Data de Cancelamento: " + data);
    }
    // For this provider the flag ends true whatever was found, and the result gains one more entry
    // that carries only today's date.
    ok = true;
    resultado.NovaNota().NFSe.dhRecebimento = dfe::DatePart(dfe::Agora());
  }
  if (Provedor == proEgoverneISS && r.Extrai(1, "EmitirResponse")) {
    // Only the exact "false" means success; a missing "Erro" element is therefore reported as an
    // error.
    if (r.Str("Erro") != "false") {
      TMsgRetornoNFSe& m = msgs.emplace_back();
      m.Codigo = "Erro";
      m.Mensagem = r.Str("MensagemErro");
    } else {
      TNFSe& n = resultado.NovaNota().NFSe;
      n.Autenticador = r.Str("Autenticador");
      n.Link = r.Str("Link");
      n.Numero = r.Str("Numero");
    }
  }
  if (Provedor == proIssDSF || Provedor == proSP || Provedor == proNotaBlu || Provedor == proSiat) {
    try {
      bool raiz = false;
      for (const char* nome : {"RetornoConsulta", "RetornoConsultaLote", "RetornoEnvioRPS", "EnvioRPSResult"})
        if ((raiz = r.Extrai(1, nome))) break;
      if (raiz) {
        resultado.Sucesso = r.Str("Sucesso");
        // These entries hold keys only, with empty code and text, so a filled list does not by
        // itself mean that the service refused something.
        for (int n = 1; r.Extrai(2, "ChaveNFeRPS", n); ++n) r.ChavesSP(3, msgs.emplace_back().ChaveNFeRPS);
        r.AlertasEErrosSP(msgs);
        // Finding the root is enough for true here, over the result of the note loop. The verdict
        // of the service is in Sucesso.
        ok = true;
      }
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (Provedor == proNotaBlu) {
    try {
      if (r.Extrai(1, "RetornoEnvioRPS")) resultado.Sucesso = r.Str("Sucesso");
      ok = true;
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (Provedor == proCONAM && r.Extrai(2, "Messages"))
    for (int n = 1; r.Extrai(3, "Message", n); ++n) r.Mensagem(msgs, "Id", "Description", {});
  if (Provedor == proSpeedGov)
    for (int n = 1; r.Extrai(2, "MensagemRetorno", n); ++n) r.Mensagem(msgs);
  if (Provedor == proCoplan)
    for (int n = 1; r.Extrai(1, "MensagemRetorno", n); ++n) r.Mensagem(msgs);
  // Here the whole text becomes the message, whereas MensagensEL splits the same element into code
  // and text.
  if (Provedor == proEL)
    for (int n = 1; r.Extrai(1, "mensagens", n); ++n) texto(r.Str("mensagens"));
  if (Provedor == proGiap && r.Extrai(1, "consultaResposta") && !Leitor.Grupo.empty()) {
    // Only "Sim" counts as an existing note. Anything else gives a message with code "0" and makes
    // the reading fail.
    if (r.Str("notaExiste") != "Sim") {
      TMsgRetornoNFSe& m = msgs.emplace_back();
      m.Codigo = "0";
      m.Mensagem = "Nota Não Existe";
      ok = false;
    } else {
      resultado.ChaveNFeRPS.CodigoVerificacao = r.Str("codigoVerificacao");
      resultado.ChaveNFeRPS.Numero = r.Str("numeroNota");
      resultado.ChaveNFeRPS.Link.clear();
      resultado.Sucesso = "True";
    }
  }
  if (Provedor == proiiBrasilv2 && r.Extrai(1, "InformacoesNfse")) {
    TNFSe& n = resultado.NovaNota().NFSe;
    n.IdentificacaoRps.Numero = r.Str("NumeroRps");
    n.IdentificacaoRps.Serie = r.Str("SerieRps");
    n.Prestador.Cnpj = r.Str("Cnpj");
    n.Numero = r.Str("NumeroNfse");
    n.SeriePrestacao = r.Str("SerieNfse");
    n.CodigoVerificacao = r.Str("CodigoVerificacao");
    n.Link = r.Str("LinkNfse");
  }
  if (Provedor == proSigIss && r.Extrai(1, "RetornoNota") && !Leitor.Grupo.empty()) {
    // "1" is the success value. Otherwise the reading fails, with the error's own text if one is
    // given, no message if the error element has no text, and a fixed message if the element is
    // missing.
    if (r.Str("Resultado") != "1") {
      ok = false;
      if (r.Extrai(1, "DescricaoErros")) {
        const std::string erro = r.Str("DescricaoErro");
        if (!erro.empty()) {
          TMsgRetornoNFSe& m = msgs.emplace_back();
          m.Codigo = r.Str("id");
          m.Mensagem = r.Str("DescricaoProcesso") + ": " + erro;
        }
      } else {
        TMsgRetornoNFSe& m = msgs.emplace_back();
        m.Codigo = "0";
        m.Mensagem = "Nota Não Existe";
      }
    } else {
      TNFSe& n = resultado.NovaNota().NFSe;
      n.Numero = r.Str("Nota");
      n.Link = r.Str("LinkImpressao");
    }
  }
  if (Provedor == proGeisWeb) {
    bool achou = false;
    for (const char* nome : {"ConsultaLoteRpsResposta", "ConsultaNfseResposta"})
      if ((achou = r.Extrai(1, nome))) break;
    // The reply repeats its root name one level down, so the messages sit at level 3. Their "Erro"
    // is kept as the code and "Status" as the text.
    if (achou && (r.Extrai(2, "ConsultaLoteRpsResposta") || r.Extrai(2, "ConsultaNfseResposta")))
      for (int n = 1; r.Extrai(3, "Msg", n); ++n) r.Mensagem(msgs, "Erro", "Status", {});
  }
  if (Provedor == proAssessorPublico && r.Extrai(2, "INCONSISTENCIA"))
    for (int n = 1; r.Extrai(3, "ERRO", n); ++n) texto(r.Str("ERRO"));
}

// ---------------------------------------------------------------------------------------------------
// Batch-send receipt

bool TretEnvLote::LerXml() {
  Leitor.Arquivo = LimparRetorno(Leitor.Arquivo, Provedor);
  Leitor.Grupo = Leitor.Arquivo;
  // The provider's own reading comes first and the search for SOAP faults runs after it in a
  // separate try. A fault is thus recorded even when the first reading returned false or threw.
  bool ok = true;
  try {
    switch (Provedor) {
      case proEquiplano:
        ok = LerXml_proEquiplano();
        break;
      case proEL:
        ok = LerXml_proEL();
        break;
      case proInfisc:
      case proInfiscv11:
        ok = LerXml_proInfisc();
        break;
      case proSP:
      case proNotaBlu:
        ok = LerXml_proSP();
        break;
      case proIssDSF:
      case proSiat:
        ok = LerXml_proISSDSF();
        break;
      case proNFSeBrasil:
        ok = LerXml_proNFSeBrasil();
        break;
      case proGoverna:
        ok = LerXml_proGoverna();
        break;
      case proCONAM:
        ok = LerXml_proCONAM();
        break;
      case proFriburgo:
        ok = LerXml_proFriburgo();
        break;
      case proSMARAPD:
        ok = LerXml_proSmarapd();
        break;
      case proAssessorPublico:
        ok = LerXml_proAssessorPublico();
        break;
      case proGeisWeb:
        ok = LerXml_proGeisWeb();
        break;
      case proIPM:
        ok = LerXml_proIPM();
        break;
      case proGiap:
        ok = LerXml_proGiap();
        break;
      default:
        ok = LerXml_ABRASF();
    }
  } catch (const std::exception&) {
    ok = false;
  }
  // A failure while reading the faults is swallowed and does not change the result already
  // obtained.
  try {
    Leitura{Leitor}.Falhas(InfRec.MsgRetorno);
  } catch (const std::exception&) {
  }
  return ok;
}

// The header fields are read from the whole reply, which LerXml has just made the current group,
// so they must come before the first search. The method returns true even with messages present:
// refusals are seen in InfRec.MsgRetorno.
bool TretEnvLote::LerXml_ABRASF() {
  Leitura r{Leitor};
  InfRec.NumeroLote = r.Str("NumeroLote");
  InfRec.Protocolo = r.Str("Protocolo");
  const std::string data = r.Str("DataRecebimento");
  // More than 10 characters means a time follows the date: "2024-05-10" has 10 and is read as a
  // date, "2024-05-10T08:30:00" has 19 and is read with its time.
  InfRec.DataRecebimento = data.size() > 10 ? r.DataHora("DataRecebimento") : r.Data("DataRecebimento");
  int nivelMsg = 1;
  // Messages lie at level 2 inside a list and at level 1 without one. The searches for errors
  // below use the same level.
  if (r.Extrai(1, "ListaMensagemRetorno") || r.Extrai(1, "ListaMensagemRetornoLote")) nivelMsg = 2;
  for (int n = 1; r.Extrai(nivelMsg, "MensagemRetorno", n); ++n) {
    r.MensagemComRps(InfRec.MsgRetorno);
  }
  // For these two the list element itself is read as one message, in addition to the entries
  // collected above.
  if (Entre(Provedor, {proISSDigital, proElotech}))
    for (int n = 1; r.Extrai(1, "ListaMensagemRetorno", n) || r.Extrai(1, "ListaMensagemRetornoLote", n); ++n)
      r.Mensagem(InfRec.MsgRetorno);
  if (Provedor == proABase && r.Extrai(1, "ListaMensagemRetornoLote")) r.Mensagem(InfRec.MsgRetorno);
  if (Provedor == proElotech)
    for (int n = 1; r.Extrai(1, "InfNfse", n); ++n) InfRec.ListaChaveNFeRPS.emplace_back().Numero = r.Str("ChaveAcesso");
  for (int n = 1; r.Extrai(nivelMsg, "ErroWebServiceResposta", n); ++n)
    r.Mensagem(InfRec.MsgRetorno, "CodigoErro", "MensagemErro", {});
  for (int n = 1; r.Extrai(nivelMsg, "Erro", n); ++n) r.Mensagem(InfRec.MsgRetorno, "ErroID", "ErroMensagem", "ErroSolucao");
  // "Resultado" elements become messages only if "ResultadoErro" occurs somewhere in the reply.
  if (Provedor == proAEG && Leitor.Arquivo.find("ResultadoErro") != std::string::npos)
    for (int n = 1; r.Extrai(nivelMsg, "Resultado", n); ++n)
      r.Mensagem(InfRec.MsgRetorno, "ResultadoCodigo", "ResultadoErro", {});
  return true;
}

bool TretEnvLote::LerXml_proIPM() {
  Leitura r{Leitor};
  // A reply without the root is kept whole as the message, except for one known text, which is
  // replaced by a plain notice about user and password.
  if (!r.Extrai(1, "retorno")) {
    TMsgRetornoNFSe& m = InfRec.MsgRetorno.emplace_back();
    m.Codigo = "00002";
    m.Mensagem = Leitor.Arquivo.find("Nao foi encontrado na tb.dcarq.unico a cidade(codmun) do Usuario:") !=
                         std::string::npos
                     ? "Usuário e/ou senha informados são inválidos"
                     : Leitor.Arquivo;
    return false;
  }
  if (!r.Extrai(2, "mensagem")) return false;
  const std::string codigo = r.Str("codigo");
  // The code and its text share one element, and a value that starts with "00001" is the success
  // case. In a refusal such as "00024 - Texto" the code is the first five characters, "00024", and
  // the message keeps the full text.
  if (codigo.rfind("00001", 0) != 0) {
    for (int n = 1; r.Extrai(1, "retorno") && r.Extrai(2, "mensagem") && r.Extrai(3, "codigo", n); ++n) {
      TMsgRetornoNFSe& m = InfRec.MsgRetorno.emplace_back();
      m.Mensagem = r.Str("codigo");
      m.Codigo = m.Mensagem.substr(0, 5);
    }
    return false;
  }
  // The note's fields lie outside "mensagem", so the root is made the current group again before
  // they are read.
  r.Extrai(1, "retorno");
  // The date and the time each in the system's short form, either 0 where it does not convert.
  dfe::TDateTime dia = 0, hora = 0;
  try {
    dia = leitura::DataDoSistema(r.Str("data_nfse"));
  } catch (const std::exception&) {
  }
  try {
    const std::string h = r.Str("hora_nfse");
    // Subtracting the bare day leaves only the fraction of a day: "18:00:00" gives 0.75, which is
    // added to the date below.
    if (!h.empty()) hora = leitura::DataDoSistema("30/12/1899 " + h) - leitura::DataDoSistema("30/12/1899");
  } catch (const std::exception&) {
  }
  // The reply describes a note instead of a batch, so the note number stands in for the batch
  // number and the verification code for the protocol.
  InfRec.NumeroLote = r.Str("numero_nfse");
  InfRec.Protocolo = r.Str("cod_verificador_autenticidade");
  InfRec.DataRecebimento = dia + hora;
  TChaveNFeRPS& k = InfRec.ListaChaveNFeRPS.emplace_back();
  k.Numero = k.NumeroRPS = InfRec.NumeroLote;
  k.CodigoVerificacao = InfRec.Protocolo;
  k.SerieRPS = r.Str("serie_nfse");
  k.Link = r.Str("link_nfse");
  return true;
}

bool TretEnvLote::LerXml_proGiap() {
  Leitura r{Leitor};
  if (!r.Extrai(1, "nfeResposta")) return false;
  bool ultimo = false, alguma = false;
  // The root is selected again on each turn, because reading a note has moved the reader.
  for (int n = 1; r.Extrai(1, "nfeResposta") && r.Extrai(2, "notaFiscal", n); ++n) {
    alguma = true;
    ultimo = r.Str("statusEmissao") == "200";
    InfRec.Sucesso = ultimo ? "True" : "False";
    if (!ultimo) {
      // Each "messages" element names its code and text in attributes; the text's last colon parts the
      // message from its correction.
      static const qv::text::Regex elemento("<messages\\b([^>]*)/?>"), code("\\bcode=\"([^\"]*)\""),
          message("\\bmessage=\"([^\"]*)\"");
      // For message="Campo x: informe o valor" the message is "Campo x" and the correction "
      // informe o valor", with its leading space. Without a colon the whole text is the message.
      // Elements that lack either attribute are skipped.
      for (const auto& e : elemento.Todos(Leitor.Grupo)) {
        const std::string_view atributos = e[1];
        const auto c = code.Procura(atributos);
        const auto m = message.Procura(atributos);
        if (!c || !m) continue;
        TMsgRetornoNFSe& msg = InfRec.MsgRetorno.emplace_back();
        msg.Codigo = c->Str(1);
        const std::string texto = m->Str(1);
        const auto dois = texto.rfind(':');
        msg.Mensagem = dois == std::string::npos ? texto : texto.substr(0, dois);
        msg.Correcao = dois == std::string::npos ? std::string() : texto.substr(dois + 1);
      }
      continue;
    }
    // The moment of reading serves as the receipt time, and the protocol is the status, which is
    // "200" at this point.
    InfRec.DataRecebimento = dfe::Agora();
    InfRec.Protocolo = r.Str("statusEmissao");
    TChaveNFeRPS& c = InfRec.ListaChaveNFeRPS.emplace_back();
    c.CodigoVerificacao = r.Str("codigoVerificacao");
    c.Numero = r.Str("numeroNota");
    c.NumeroRPS = r.Str("numeroRps");
    c.Link = r.Str("link");
  }
  // Needs at least one note and follows the last one. Refusals of earlier notes are seen only in
  // the message list.
  return alguma && ultimo;
}

bool TretEnvLote::LerXml_proEquiplano() {
  Leitura r{Leitor};
  InfRec.NumeroLote = r.Str("nrLote");
  InfRec.DataRecebimento = r.DataHora("dtRecebimento");
  InfRec.Protocolo = r.Str("nrProtocolo");
  r.ErrosEAlertas(InfRec.MsgRetorno);
  return true;
}

bool TretEnvLote::LerXml_proEL() {
  Leitura r{Leitor};
  InfRec.NumeroLote = r.Str("numeroLote");
  InfRec.DataRecebimento = r.DataHora("dataRecebimento");
  InfRec.Protocolo = r.Str("numeroProtocolo");
  r.MensagensEL(InfRec.MsgRetorno);
  return true;
}

bool TretEnvLote::LerXml_proInfisc() {
  Leitura r{Leitor};
  // Without the confirmation element nothing is filled in, and the reading still counts as done.
  if (!r.Extrai(1, "confirmaLote")) return true;
  InfRec.Sucesso = r.Str("sit");
  if (InfRec.Sucesso == "100") {
    InfRec.NumeroLote = InfRec.Protocolo = r.Str("cLote");
    InfRec.DataRecebimento = r.DataHora("dhRecbto");
  }
  if (InfRec.Sucesso == "200") {
    const std::string mot = r.Str("mot");
    TMsgRetornoNFSe& m = InfRec.MsgRetorno.emplace_back();
    // The code is made of the digits in the first word: "Error123 falha" gives "123". Texts
    // without "Error" leave the code empty.
    if (mot.find("Error") != std::string::npos) m.Codigo = qv::text::SoDigitos(mot.substr(0, mot.find(' ')));
    m.Mensagem = mot + " CNPJ " + r.Str("CNPJ") + " DATA " + r.Str("dhRecbto");
  }
  return true;
}

bool TretEnvLote::LerXml_proSP() {
  Leitura r{Leitor};
  if (!r.Extrai(1, "RetornoEnvioLoteRPS")) return true;
  if (r.Extrai(2, "Cabecalho")) {
    InfRec.Sucesso = r.Str("Sucesso");
    if (r.Extrai(3, "InformacoesLote")) {
      InfRec.NumeroLote = r.Str("NumeroLote");
      // The service's batch number doubles as the protocol. A "0" means no batch was taken, so the
      // protocol is left empty.
      InfRec.Protocolo = InfRec.NumeroLote == "0" ? std::string() : InfRec.NumeroLote;
      InfRec.DataRecebimento = r.DataHora("DataEnvioLote");
    }
  }
  r.AlertasEErrosSP(InfRec.MsgRetorno);
  for (int n = 1; r.Extrai(2, "ChaveNFeRPS", n); ++n) {
    TChaveNFeRPS& k = InfRec.ListaChaveNFeRPS.emplace_back();
    r.ChavesSP(3, k);
  }
  return true;
}

// The alerts, then the errors, each cut out and read alone: code and description.
static void AlertasEErrosUmAUm(TLeitor& leitor, TMsgRetornoLista& lista) {
  // Each entry is copied into a reader of its own, so the caller's levels and current group stay
  // as they were.
  for (auto [grupo, tipo] : {std::pair{"Alertas", "Alerta"}, std::pair{"Erros", "Erro"}}) {
    const auto texto = elementoxml::ComTags(leitor.Arquivo, grupo);
    if (!texto) continue;
    const std::string fecho = std::string("</") + tipo + ">";
    // The character check in InicioDoElemento keeps the group tag "<Alertas>" from being taken for
    // an "<Alerta>".
    for (std::size_t p = InicioDoElemento(*texto, tipo, 0); p != std::string::npos;
         p = InicioDoElemento(*texto, tipo, p + 1)) {
      const std::size_t f = texto->find(fecho, p);
      if (f == std::string::npos) break;
      TLeitor um;
      um.Arquivo = texto->substr(p, f + fecho.size() - p);
      um.Grupo = um.Arquivo;
      Leitura{um}.Mensagem(lista, "Codigo", "Descricao", {});
    }
  }
}

bool TretEnvLote::LerXml_proISSDSF() {
  Leitura r{Leitor};
  if (r.Extrai(1, "RetornoEnvioLoteRPS")) {
    if (r.Extrai(2, "Cabecalho")) {
      InfRec.Sucesso = r.Str("Sucesso");
      // Only the exact "true" fills batch number, protocol and date; otherwise they stay as they
      // were and the alerts and errors tell why.
      if (InfRec.Sucesso == "true") {
        InfRec.NumeroLote = InfRec.Protocolo = r.Str("NumeroLote");
        InfRec.DataRecebimento = r.DataHora("DataEnvioLote");
      }
    }
    AlertasEErrosUmAUm(Leitor, InfRec.MsgRetorno);
  } else if (Provedor == proSiat) {
    // With no known root the whole reply becomes the message, so that its text is not lost.
    InfRec.MsgRetorno.emplace_back().Mensagem = Leitor.Arquivo;
  } else if (r.Extrai(1, "enviarResponse") && r.Extrai(2, "enviarReturn")) {
    InfRec.MsgRetorno.emplace_back().Mensagem = Leitor.Grupo;
  }
  return true;
}

bool TretEnvLote::LerXml_proNFSeBrasil() {
  Leitura r{Leitor};
  if (!r.Extrai(1, "RespostaLoteRps")) return true;
  InfRec.Sucesso = r.Str("Sucesso");
  if (!InfRec.Sucesso.empty()) InfRec.NumeroLote = r.Str("NumeroLote");
  InfRec.Protocolo = r.Str("Protocolo");
  if (qv::text::Maiusculas(InfRec.Protocolo) == "NAO FOI GERADO NUMERO DE PROTOCOLO PARA ESSA TRANSACAO.")
    InfRec.Protocolo.clear();
  // Confirmations go into the same list as errors, so entries in it do not prove a refusal. Each
  // text gets a carriage return at its end.
  for (auto [grupo, tipo] : {std::pair{"erros", "erro"}, std::pair{"confirmacoes", "confirmacao"}}) {
    if (!r.Extrai(2, grupo)) continue;
    for (int n = 1; r.Extrai(3, tipo, n); ++n) InfRec.MsgRetorno.emplace_back().Mensagem = r.Str(tipo) + "\r";
  }
  return true;
}

bool TretEnvLote::LerXml_proGoverna() {
  Leitura r{Leitor};
  for (int n = 1; r.Extrai(1, "RetornoLoteRps", n); ++n) {
    for (int k = 1; r.Extrai(2, "DesOco", k); ++k) {
      const std::string t = r.Str("DesOco");
      if (t.find("OK!") == std::string::npos && t.find("Importado com sucesso") == std::string::npos)
        InfRec.MsgRetorno.emplace_back().Mensagem = t;
    }
    // The loop over "DesOco" has moved the reader, so the n-th group is selected again before its
    // "InfRetRps" elements are searched.
    r.Extrai(1, "RetornoLoteRps", n);
    for (int k = 1; r.Extrai(2, "InfRetRps", k); ++k) {
      // Only entries flagged "V" produce a key. One of them is enough to set Sucesso, with "0" as
      // the protocol.
      if (r.Str("FlgRet") != "V") continue;
      InfRec.DataRecebimento = dfe::Agora();
      InfRec.Protocolo = "0";
      InfRec.Sucesso = "V";
      TChaveNFeRPS& c = InfRec.ListaChaveNFeRPS.emplace_back();
      c.Numero = r.Str("NumNot");
      c.CodigoVerificacao = r.Str("CodVer");
      c.NumeroRPS = r.Str("NumRPS");
    }
  }
  return true;
}

bool TretEnvLote::LerXml_proCONAM() {
  Leitura r{Leitor};
  if (!r.Extrai(1, "Sdt_processarpsout")) return true;
  InfRec.Sucesso = r.Str("Id");
  // Acceptance is known by this exact text in "Id". In the other cases batch number and protocol
  // are not filled.
  if (InfRec.Sucesso == "Arquivo Aceito") InfRec.NumeroLote = InfRec.Protocolo = r.Str("Protocolo");
  if (r.Extrai(2, "Messages"))
    for (int n = 1; r.Extrai(3, "Message", n); ++n) r.Mensagem(InfRec.MsgRetorno, "Id", "Description", {});
  return true;
}

bool TretEnvLote::LerXml_proFriburgo() {
  Leitura r{Leitor};
  InfRec.Protocolo = r.Str("Protocolo");
  InfRec.NumeroLote = r.Str("NumeroLote");
  InfRec.DataRecebimento = r.DataHora("DataRecebimento");
  for (int n = 1; r.Extrai(1, "Erro", n); ++n) r.Mensagem(InfRec.MsgRetorno, "ErroID", "ErroMensagem", "ErroSolucao");
  // One error is enough to drop the protocol, so a refused batch does not look like one that can
  // be queried.
  if (!InfRec.MsgRetorno.empty()) InfRec.Protocolo.clear();
  return true;
}

bool TretEnvLote::LerXml_proSmarapd() {
  Leitura r{Leitor};
  if (r.Extrai(1, "recibo") && r.Str("Erro") != "false") {
    InfRec.Protocolo = r.Str("codrecibo");
    InfRec.DataRecebimento = dfe::ParaDataHora(Leitor.rCampo(dfeConversao::tcDatVcto, "datahora"));
  }
  if (Leitor.Arquivo.find("Erro") != std::string::npos) InfRec.MsgRetorno.emplace_back().Mensagem = Leitor.Arquivo;
  return true;
}

bool TretEnvLote::LerXml_proAssessorPublico() {
  Leitura r{Leitor};
  if (r.Extrai(1, "ERRO")) {
    InfRec.MsgRetorno.emplace_back().Mensagem = r.Str("ERRO");
    return false;
  }
  // The failed search for "ERRO" may have changed the current group, so the whole reply is
  // selected again.
  r.Tudo();
  const std::string m(qv::text::Apara(r.Str("Mensagem")));
  const auto n = nfse::common::LeInteiro64(m);
  // The protocol arrives as a bare number in "Mensagem": "4521" becomes protocol "4521" with
  // Sucesso "Sim". Text that is not a number, or a number below 1, fills nothing, and the method
  // still returns true.
  if (n && *n >= 1) {
    InfRec.Protocolo = m;
    InfRec.Sucesso = "Sim";
    InfRec.DataRecebimento = dfe::Agora();
  }
  return true;
}

bool TretEnvLote::LerXml_proGeisWeb() {
  Leitura r{Leitor};
  if (r.Extrai(1, "EnviaLoteRpsResposta"))
    for (int n = 1; r.Extrai(2, "Msg", n); ++n) r.Mensagem(InfRec.MsgRetorno, "Erro", "Status", {});
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Batch status

bool TretSitLote::LerXml() {
  Leitor.Arquivo = LimparRetorno(Leitor.Arquivo, Provedor);
  Leitor.Grupo = Leitor.Arquivo;
  // Three providers get false at once, with InfSit untouched. For the rest the result is that of
  // the provider's own reading or of the ABRASF one.
  try {
    switch (Provedor) {
      case proEquiplano:
        return LerXml_proEquiplano();
      case proEL:
        return LerXml_proEL();
      case proSP:
      case proNotaBlu:
        return LerXml_proSP();
      case proIssDSF:
      case proNFSeBrasil:
      case proSiat:
        return false;
      default:
        return LerXml_ABRASF();
    }
  } catch (const std::exception&) {
    return false;
  }
}

bool TretSitLote::LerXml_ABRASF() {
  Leitura r{Leitor};
  bool raiz = false;
  for (std::string_view nome : {"ConsultarSituacaoLoteRpsResposta", "Consultarsituacaoloterpsresposta",
                                "ConsultarLoteRpsResposta", "ConsultarSituacaoLoteRpsResult"})
    if ((raiz = r.Extrai(1, nome))) break;
  if (raiz) {
    InfSit.NumeroLote = r.Str("NumeroLote");
    InfSit.Situacao = r.Str("Situacao");
    if (r.Extrai(2, "ListaMensagemRetorno"))
      for (int n = 1; r.Extrai(3, "MensagemRetorno", n); ++n) {
        const TMsgRetornoNFSe& m = r.MensagemComRps(InfSit.MsgRetorno);
        const std::string_view codigo = qv::text::Apara(m.Codigo);
        // The last message with a code decides: "E92" followed by another code ends as "Erro", the
        // reverse order ends as "2". Messages with an empty code leave the status alone.
        if (codigo == "E92")
          InfSit.Situacao = "2";
        else if (!codigo.empty())
          InfSit.Situacao = "Erro";
      }
  }
  // A SOAP fault overrides any status read before, even when no known root was found.
  if (r.FalhasSimples(InfSit.MsgRetorno) > 0) InfSit.Situacao = "Erro";
  return true;
}

bool TretSitLote::LerXml_proEquiplano() {
  Leitura r{Leitor};
  InfSit.NumeroLote = r.Str("nrLoteRps");
  InfSit.Situacao = r.Str("stLote");
  r.ErrosEAlertas(InfSit.MsgRetorno);
  return true;
}

bool TretSitLote::LerXml_proEL() {
  Leitura r{Leitor};
  InfSit.NumeroLote = r.Str("numeroLote");
  InfSit.Situacao = r.Str("situacaoLoteRps");
  r.MensagensEL(InfSit.MsgRetorno);
  return true;
}

bool TretSitLote::LerXml_proSP() {
  Leitura r{Leitor};
  if (!r.Extrai(1, "RetornoInformacoesLote")) return false;
  if (r.Extrai(2, "Cabecalho")) {
    InfSit.Sucesso = r.Str("Sucesso");
    // Only the exact "false" says the batch is not processed.
    InfSit.Situacao = InfSit.Sucesso == "false" ? "2" : "4";
    r.InformacoesLoteSP(InfSit.InformacoesLote);
  }
  r.AlertasEErrosSP(InfSit.MsgRetorno);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Cancellation

bool TretCancNFSe::LerXml() {
  Leitor.Arquivo = LimparRetorno(Leitor.Arquivo, Provedor);
  Leitor.Grupo = Leitor.Arquivo;
  try {
    bool lido = false;
    // The first call says whether the provider has a form of its own, and lido then carries the
    // result. Only when it returns false is the ABRASF form tried.
    if (LerXml_Proprio(lido)) return lido;
    return LerXml_ABRASF();
  } catch (const std::exception&) {
    return false;
  }
}

// Returns true when the provider is handled here, whatever the outcome, and puts the outcome in
// lido. A new provider case must return true, or its reply would be read a second time as ABRASF.
bool TretCancNFSe::LerXml_Proprio(bool& lido) {
  Leitura r{Leitor};
  TInfCanc& c = InfCanc;
  const std::string& texto = Leitor.Arquivo;
  lido = true;
  // A reply without the system's root: nothing read, and the reading says so.
  auto semRaiz = [&lido] {
    // The result is false but the provider still counts as handled, so the ABRASF reading is not
    // tried.
    lido = false;
    return true;
  };
  switch (Provedor) {
    case proIssDSF:
    case proCTA:
    case proSiat: {
      if (!r.Extrai(1, "RetornoCancelamentoNFSe")) return semRaiz();
      if (r.Extrai(2, "Cabecalho")) {
        c.Sucesso = r.Str("Sucesso");
        if (c.Sucesso == "S" || c.Sucesso == "true") c.DataHora = dfe::DatePart(dfe::Agora());
      }
      // Reading the header moved the reader, so the root is selected again before the cancelled
      // notes are searched. The loop below repeats this for each note.
      r.Extrai(1, "RetornoCancelamentoNFSe");
      if (r.Extrai(2, "NotasCanceladas"))
        for (int n = 1; r.Extrai(1, "RetornoCancelamentoNFSe") && r.Extrai(2, "Nota", n); ++n)
          c.NotasCanceladas.push_back({r.Str("InscricaoMunicipalPrestador"), r.Str("NumeroNota"),
                                       r.Str("CodigoVerificacao")});
      AlertasEErrosUmAUm(Leitor, c.MsgRetorno);
      return true;
    }
    case proEquiplano:
      r.Tudo();
      c.Sucesso = r.Str("Sucesso");
      c.DataHora = r.DataHora("dtCancelamento");
      r.ErrosEAlertas(c.MsgRetorno);
      return true;
    case proEL:
      r.Tudo();
      c.Sucesso = r.Str("situacao");
      if (c.Sucesso == "C") c.DataHora = dfe::Agora();
      for (int n = 1; r.Extrai(1, "mensagens", n); ++n) c.MsgRetorno.emplace_back().Mensagem = r.Str("mensagens");
      return true;
    case proEgoverneISS:
      if (!r.Extrai(1, "CancelarResponse")) return true;
      // As in the note reply of this provider, anything but the exact "false" is an error.
      if (r.Str("Erro") != "false") {
        TMsgRetornoNFSe& m = c.MsgRetorno.emplace_back();
        m.Codigo = "Erro";
        m.Mensagem = r.Str("MensagemErro");
      } else {
        c.Sucesso = "true";
      }
      return true;
    case proInfisc:
    case proInfiscv11: {
      if (!r.Extrai(1, "resCancelaNFSe")) return semRaiz();
      c.Sucesso = r.Str("sit");
      c.Protocolo = r.Str("nProt");
      if (c.Sucesso == "100") {
        c.Pedido.IdentificacaoNfse.Cnpj = r.Str("CNPJ");
        c.Pedido.IdentificacaoNfse.Numero = r.Str("chvAcessoNFS-e");
        c.DataHora = r.DataHora("dhRecbto");
      } else if (c.Sucesso == "200") {
        const std::string mot = r.Str("mot");
        TMsgRetornoNFSe& m = c.MsgRetorno.emplace_back();
        if (mot.find("Error") != std::string::npos) m.Codigo = qv::text::SoDigitos(mot.substr(0, mot.find(' ')));
        m.Mensagem = mot + " CNPJ " + r.Str("CNPJ") + " DATA " + r.Str("dhRecbto");
      }
      return true;
    }
    case proNFSeBrasil:
      // Nothing is taken from this provider's reply; it only counts as read.
      return true;
    case proCONAM:
      if (!r.Extrai(1, "Sdt_retornocancelanfe")) return true;
      c.Sucesso = r.Str("Retorno");
      c.DataHora = dfe::Agora();
      if (r.Extrai(2, "Messages"))
        for (int n = 1; r.Extrai(3, "Message", n); ++n) r.Mensagem(c.MsgRetorno, "Id", "Description", {});
      return true;
    case proGoverna:
      if (!r.Extrai(1, "RetornoLoteCancelamento")) return true;
      for (int n = 1; r.Extrai(1, "InfRetNotCan", n); ++n) {
        c.Sucesso = r.Str("FlgRet");
        if (c.Sucesso == "V") c.DataHora = dfe::Agora();
        // Both levels are selected on each turn, so the k-th text is always taken from the n-th
        // group.
        for (int k = 1; r.Extrai(1, "InfRetNotCan", n) && r.Extrai(2, "DesOco", k); ++k) {
          const std::string t = r.Str("DesOco");
          // Tested first because "ja cancelada" also contains "cancelada", which the next test
          // drops as a success. A note cancelled earlier thus gets a cancellation time and keeps
          // its message.
          if (t.find("ja cancelada") != std::string::npos) {
            c.DataHora = dfe::Agora();
            c.MsgRetorno.emplace_back().Mensagem = t;
          } else if (t.find("OK!") == std::string::npos && t.find("cancelada") == std::string::npos) {
            c.MsgRetorno.emplace_back().Mensagem = t;
          }
        }
      }
      return true;
    case proSP:
    case proNotaBlu:
      if (!r.Extrai(1, "RetornoCancelamentoNFe")) return semRaiz();
      if (r.Extrai(2, "Cabecalho")) {
        c.Sucesso = r.Str("Sucesso");
        if (c.Sucesso == "true") c.DataHora = dfe::Agora();
        r.InformacoesLoteSP(c.InformacoesLote);
      }
      r.Extrai(1, "RetornoCancelamentoNFe");
      r.AlertasEErrosSP(c.MsgRetorno);
      return true;
    case proSMARAPD:
    case proAssessorPublico:
      // The search is case-sensitive and covers the whole reply, with a different spelling for
      // each provider. The reply is also added as a message on success, so the outcome has to be
      // taken from Sucesso.
      if (texto.find(Provedor == proSMARAPD ? "sucesso" : "Sucesso") != std::string::npos) {
        c.Sucesso = "S";
        c.MsgCanc = texto;
      } else {
        c.DataHora = 0;
      }
      c.MsgRetorno.emplace_back().Mensagem = texto;
      return true;
    case proIPM: {
      if (!r.Extrai(1, "retorno")) return semRaiz();
      if (r.Extrai(2, "mensagem")) {
        const std::string t = r.Str("codigo");
        // "00001 - Nota cancelada" splits into "00001" and "Nota cancelada", and the number 1
        // means success. Without a dash the whole text is the code and the message is empty. A
        // code that is not a number counts as 0, which is a refusal.
        const auto traco = t.find('-');
        const std::string codigo(qv::text::Apara(t.substr(0, traco)));
        const std::string resto(traco == std::string::npos ? std::string() : std::string(qv::text::Apara(t.substr(traco + 1))));
        if (nfse::common::LeInteiro64(codigo).value_or(0) == 1) {
          c.Sucesso = "True";
          c.DataHora = dfe::Agora();
          c.MsgCanc = resto;
        } else {
          c.Sucesso = "False";
          TMsgRetornoNFSe& m = c.MsgRetorno.emplace_back();
          m.Codigo = codigo;
          m.Mensagem = resto;
        }
      }
      return true;
    }
    case proSigIss:
      if (!r.Extrai(1, "RetornoNota")) return semRaiz();
      if (r.Str("Resultado") == "1") {
        // A blank entry: it shows that one note was cancelled without naming it.
        c.NotasCanceladas.emplace_back();
        c.Sucesso = "True";
        c.DataHora = dfe::Agora();
        c.MsgCanc = r.Str("DescricaoProcesso") + ": " + r.Str("DescricaoErro");
      } else if (r.Extrai(2, "DescricaoErros")) {
        TMsgRetornoNFSe& m = c.MsgRetorno.emplace_back();
        m.Codigo = r.Str("id");
        m.Mensagem = r.Str("DescricaoProcesso") + ": " + r.Str("DescricaoErro");
      } else {
        TMsgRetornoNFSe& m = c.MsgRetorno.emplace_back();
        m.Codigo = "0";
        m.Mensagem = "Nota Não Existe";
      }
      return true;
    case proGeisWeb:
      // The root name is repeated at level 2, as in this provider's query replies.
      if (r.Extrai(1, "CancelaNfseResposta") && r.Extrai(2, "CancelaNfseResposta"))
        for (int n = 1; r.Extrai(3, "Msg", n); ++n) r.Mensagem(c.MsgRetorno, "Erro", "Status", {});
      return true;
    default:
      lido = false;
      return false;
  }
}

// Reads four families: proGINFES with proSpeedGov, proAdm, proElotech, and the general form. They
// all end in the search for SOAP faults and return true, so the outcome is in Sucesso, DataHora
// and the messages.
bool TretCancNFSe::LerXml_ABRASF() {
  Leitura r{Leitor};
  TInfCanc& c = InfCanc;
  if (Provedor == proGINFES || Provedor == proSpeedGov) {
    if (r.Extrai(1, "CancelarNfseResposta")) {
      const std::string sucesso = r.Str("Sucesso");
      if (qv::text::Minusculas(sucesso) == "true") {
        c.DataHora = r.DataHora("DataHora");
        c.Sucesso = sucesso;
        if (Provedor == proGINFES) c.MsgCanc = r.Str("Mensagem");
      }
      c.Pedido.InfID.ID.clear();
      c.Pedido.CodigoCancelamento.clear();
    }
    // The message is searched in the whole reply, since it may stand outside the root. A text that
    // reports success is not added to the list.
    r.Tudo();
    if (r.Extrai(1, "MensagemRetorno") &&
        qv::text::Minusculas(r.Str("Mensagem")).find("cancelada com sucesso") == std::string::npos)
      r.Mensagem(c.MsgRetorno);
  } else if (Provedor == proAdm) {
    if (r.Extrai(1, "CancelarNfseEnvioResposta") && r.Extrai(2, "ListaMensagemRetorno"))
      for (int n = 1; r.Extrai(3, "MensagemRetorno", n); ++n) {
        const std::string codigo = r.Str("Codigo");
        // Success is known here by the message code. The text is checked separately, so a message
        // with this code but another wording is listed as well.
        if (codigo == "5" || codigo == "05") c.Sucesso = "S";
        if (qv::text::Minusculas(r.Str("Mensagem")).find("nota cancelada com sucesso") == std::string::npos)
          r.Mensagem(c.MsgRetorno);
      }
  } else if (Provedor == proElotech) {
    if (r.Extrai(1, "CancelarNfseResposta")) {
      const std::string grupoRaiz = Leitor.Grupo;
      int nivel = 1;
      // Each wrapper found goes one level deeper: 2, 3, then 4 with all three present. If one is
      // missing the level falls short of 4, and the date and the note's identification are not
      // read.
      for (const char* nome : {"tcRetCancelamento", "NfseCancelamento", "ConfirmacaoCancelamento"})
        if (r.Extrai(nivel + 1, nome)) ++nivel;
      if (nivel == 4) {
        c.DataHora = dfe::ParaDataHora(Leitor.rCampo(dfeConversao::tcDatHorCFe, "DataHora"));
        if (r.Extrai(5, "Pedido") && r.Extrai(6, "InfPedidoCancelamento") && r.Extrai(7, "IdentificacaoNfse")) {
          TIdentificacaoNfse& id = c.Pedido.IdentificacaoNfse;
          id.Numero = r.Str("Numero");
          id.Cnpj = r.Str("Cnpj");
          id.InscricaoMunicipal = r.Str("InscricaoMunicipal");
          id.CodigoMunicipio = r.Str("CodigoMunicipio");
        }
      }
      // This form takes its success from the cancellation date, so it has to run after the date is
      // read.
      if (c.DataHora > 0) c.Sucesso = "S";
      auto mensagem = [&] {
        TMsgRetornoNFSe& m = r.Mensagem(c.MsgRetorno);
        m.IdentificacaoRps.Numero = r.Str("Numero");
        m.IdentificacaoRps.Serie = r.Str("Serie");
      };
      bool lista = false;
      for (const char* nome : {"ListaMensagemRetorno", "ListaMensagemRetornoLote"}) {
        // The level-1 search of the previous turn may have replaced the root, so it is put back
        // before looking for the list inside it.
        Leitor.Nivel[1] = grupoRaiz;
        if (r.Extrai(2, nome)) {
          for (int n = 1; r.Extrai(3, "MensagemRetorno", n); ++n) mensagem();
          lista = true;
          break;
        }
        if (r.Extrai(1, nome)) {
          for (int n = 1; r.Extrai(2, "MensagemRetorno", n); ++n) mensagem();
          lista = true;
          break;
        }
      }
      if (!lista)
        for (int n = 1; r.Extrai(1, "MensagemRetorno", n); ++n) mensagem();
    }
  } else {
    bool raiz = false;
    for (std::string_view nome : {"CancelarNfseResposta", "Cancelarnfseresposta", "CancelarNfseReposta",
                                  "CancelarNfseResult", "GerarNfseResposta"})
      if ((raiz = r.Extrai(1, nome))) break;
    if (raiz) {
      const std::string grupoRaiz = Leitor.Grupo;
      c.DataHora = r.DataHora("DataHora");
      // Second name for the cancellation time, tried only when the first gives no date.
      if (c.DataHora == 0) c.DataHora = r.DataHora("DataHoraCancelamento");
      c.Confirmacao = Leitor.rAtributo("Id=", "Confirmacao").AsString();
      // Reading an attribute can move the current group, so the root is put back before the next
      // fields. The same is done after the Id of the request.
      Leitor.Grupo = grupoRaiz;
      if (Provedor == proCenti) {
        if (r.Str("Status") == "3") c.Sucesso = "S";
      } else {
        c.Sucesso = r.Str("Sucesso");
      }
      if (Provedor == proAgili) c.Protocolo = r.Str("ProtocoloRequerimentoCancelamento");
      c.Pedido.InfID.ID = Leitor.rAtributo("Id=", "InfPedidoCancelamento").AsString();
      if (c.Pedido.InfID.ID.empty()) c.Pedido.InfID.ID = Leitor.rAtributo("id=", "InfPedidoCancelamento").AsString();
      Leitor.Grupo = grupoRaiz;
      c.Pedido.CodigoCancelamento = r.Str("CodigoCancelamento");
      // For these two the cancellation code replaces whatever "Sucesso" gave, so it must be read
      // first.
      if (Provedor == proSimplISS || Provedor == proTcheInfov2) c.Sucesso = c.Pedido.CodigoCancelamento;
      if (r.Extrai(2, "IdentificacaoNfse")) {
        TIdentificacaoNfse& id = c.Pedido.IdentificacaoNfse;
        id.Numero = r.Str("Numero");
        id.Cnpj = r.Str("Cnpj");
        id.InscricaoMunicipal = r.Str("InscricaoMunicipal");
        id.CodigoMunicipio = r.Str("CodigoMunicipio");
      }
      if (r.Extrai(2, "ListaMensagemRetorno")) {
        for (int n = 1; r.Extrai(3, "MensagemRetorno", n); ++n) r.Mensagem(c.MsgRetorno);
      } else {
        // With no list, the root is restored and a single loose message is looked for inside it.
        Leitor.Nivel[1] = grupoRaiz;
        if (r.Extrai(2, "MensagemRetorno")) r.Mensagem(c.MsgRetorno);
      }
    }
  }
  r.FalhasSimples(c.MsgRetorno);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Session and viewing address

bool TretAbrirSessao::LerXml() {
  Leitor.Arquivo = LimparRetorno(Leitor.Arquivo, Provedor);
  Leitor.Grupo = Leitor.Arquivo;
  // Only proEL is read here. For the others the result is false, though the reply has already been
  // replaced by its cleaned text.
  if (Provedor != proEL) return false;
  try {
    Leitura r{Leitor};
    // The session hash is the text of "return". Messages are read afterwards, because that search
    // moves the current group.
    HashIdent = r.Str("return");
    r.MensagensEL(MsgRetorno);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TretURL::LerXml() {
  Leitor.Arquivo = LimparRetorno(Leitor.Arquivo, Provedor);
  Leitor.Grupo = Leitor.Arquivo;
  try {
    Leitura r{Leitor};
    // With neither root present URL keeps its former value and the result is still true, so
    // callers have to look at URL itself.
    if (r.Extrai(1, "ConsultarUrlVisualizacaoNfseResposta") || r.Extrai(1, "ConsultarUrlVisualizacaoNfseResult"))
      URL = r.Str("UrlVisualizacao");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace nfse::classic
