/*
 * Answers MDF-e SOAP requests in process from state held in memory, so that a client can be
 * exercised through authorisation, events, receipts and distribution. The table from tabela()
 * routes a service name to a handler, which checks the envelope, then the message, then the
 * register, and builds its XML answer as text; responde() applies the scripted fault last. A local
 * `c` of 0 means that nothing has been refused yet, and the first check that sets it decides the
 * answer. Authorised manifests and registered events are also queued under growing NSUs for the
 * distribution. One non-recursive mutex guards that state, so code that holds it must not call a
 * method that locks it again.
 */
#include "standins/FakeSefazMDFe.h"

#include "engines/regras/RegrasNFe.h"
#include "platform/data/Base64.h"
#include "platform/text/Documentos.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <thread>

namespace qvfakes {

namespace sefazmdfe {

// Serves both as the namespace of the messages and as the stem of the service namespaces, which
// confereEnvelope builds by appending /wsdl/ and the service name.
const std::string kNsMDFe = "http://www.portalfiscal.inf.br/mdfe";

// The element whole, tags included; empty when absent.
std::string elemento(const std::string& s, const std::string& tag) {
  // The loop skips longer names that merely begin with the tag: a search for infEvento must not
  // stop at infEventoX. Only a space or '>' may follow the name, so a self-closed element counts
  // as absent.
  auto a = s.find("<" + tag);
  while (a != std::string::npos && s[a + 1 + tag.size()] != ' ' && s[a + 1 + tag.size()] != '>')
    a = s.find("<" + tag, a + 1);
  if (a == std::string::npos) return {};
  // The first closing tag after the start ends the element, so an element nested in another of the
  // same name would cut it short.
  const auto b = s.find("</" + tag + ">", a);
  // The 3 counts the "</" and ">" around the name: in <a>1</a> the closing tag is at 4, and 4 + 1
  // + 3 - 0 gives all 8 characters.
  return b == std::string::npos ? std::string() : s.substr(a, b + tag.size() + 3 - a);
}

// The detail group and its schema file of each event type the authority takes.
struct Detalhe {
  const char* tpEvento;
  const char* grupo;
  // Kept apart from the group name because it cannot be derived from it: evIncDFeMDFe is described
  // by evInclusaoDFeMDFe.
  const char* schema;
  const char* xEvento;
};
constexpr Detalhe kDetalhes[] = {
    {"110111", "evCancMDFe", "evCancMDFe_v3.00.xsd", "Cancelamento"},
    {"110112", "evEncMDFe", "evEncMDFe_v3.00.xsd", "Encerramento"},
    {"110114", "evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd", "Inclusao Condutor"},
    {"110115", "evIncDFeMDFe", "evInclusaoDFeMDFe_v3.00.xsd", "Inclusao DF-e"},
    {"110116", "evPagtoOperMDFe", "evPagtoOperMDFe_v3.00.xsd", "Pagamento Operacao MDF-e"},
    {"110117", "evConfirmaServMDFe", "evConfirmaServMDFe_v3.00.xsd", "Confirmacao Servico Transporte"},
    {"110118", "evAlteracaoPagtoServMDFe", "evAlteracaoPagtoServMDFe_v3.00.xsd", "Alteracao Pagamento Servico MDFe"},
};

// Points into the constant table, so the result stays valid for the whole run. An unlisted type
// gives nullptr, which callers must test before use.
const Detalhe* DetalheDe(const std::string& tpEvento) {
  for (const Detalhe& d : kDetalhes)
    if (tpEvento == d.tpEvento) return &d;
  return nullptr;
}

// An empty `nProt` makes this a refusal: the Id, the event data and the protocol are left out, and
// only the code, the reason and a full-length key remain.
std::string retEvento(const std::string& chave, const std::string& tpEvento, const std::string& nSeq, int cStat,
                      const std::string& xMotivo, const std::string& nProt) {
  const Detalhe* d = DetalheDe(tpEvento);
  // xmlns has to stay the first attribute, directly before versao, because evento() cuts it out of
  // the text by those two positions.
  std::string r = "<retEventoMDFe xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><infEvento" +
                  (nProt.empty() ? std::string() : " Id=\"ID" + nProt + "\"") +
                  "><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-MDFe-1.0</verAplic><cOrgao>" +
                  (chave.size() >= 2 ? chave.substr(0, 2) : std::string("35")) + "</cOrgao><cStat>" +
                  std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo>";
  if (chave.size() == 44) r += "<chMDFe>" + chave + "</chMDFe>";
  if (!nProt.empty())
    r += "<tpEvento>" + tpEvento + "</tpEvento><xEvento>" + std::string(d ? d->xEvento : "") +
         "</xEvento><nSeqEvento>" + nSeq + "</nSeqEvento><dhRegEvento>" + FakeSefaz::agora() + "</dhRegEvento><nProt>" + nProt +
         "</nProt>";
  return r + "</infEvento></retEventoMDFe>";
}

// gzip data inflated; empty when damaged or past 4 MiB.
std::string descompacta(const std::string& dados) {
  // 16 added to the window bits makes zlib accept a gzip wrapper only, not a bare zlib stream.
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
  z.avail_in = static_cast<uInt>(dados.size());
  std::string saida;
  char buf[16384];
  int r = Z_OK;
  // Inflates one buffer at a time and stops at the size limit, so a small input cannot grow
  // without bound. Stopping there leaves `r` at Z_OK, and a truncated stream ends in Z_BUF_ERROR;
  // neither is Z_STREAM_END, so both return empty.
  while (r == Z_OK && saida.size() < (4u << 20)) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    r = inflate(&z, Z_NO_FLUSH);
    saida.append(buf, sizeof buf - z.avail_out);
  }
  inflateEnd(&z);
  return r == Z_STREAM_END ? saida : std::string();
}

}  // namespace sefazmdfe

using namespace sefazmdfe;

FakeSefazMDFe::FakeSefazMDFe(std::string schemaFolder) : schemas_(std::move(schemaFolder)) {}

FakeSefaz::Kind FakeSefazMDFe::tabela() {
  FakeSefaz::Kind k{.caminho = "mdfe", .ns = kNsMDFe, .resultElem = "mdfeResultMsg", .schemaFolder = schemas_};
  k.servicos["MDFeStatusServico"] = [this](const std::string& c) { return responde(status(c)); };
  // Unlike the other handlers, this one looks at the fault before doing its work. The others run
  // first and only then have their answer dropped by responde(), so what they registered stands.
  k.servicos["MDFeRecepcaoEvento"] = [this](const std::string& c) -> std::optional<std::string> {
    bool descartado = false;
    {
      // The inner block frees the mutex before evento() and responde() lock it themselves.
      std::lock_guard l(mutex_);
      descartado = falha_ == Falha::Erro500 || falha_ == Falha::SemResultado;
    }
    // A dropped request never reaches the register: nothing is recorded for it.
    return responde(descartado ? std::string() : evento(c));
  };
  k.servicos["MDFeRecepcaoSinc"] = [this](const std::string& c) { return responde(recepcaoSinc(c)); };
  k.servicos["MDFeRecepcao"] = [this](const std::string& c) { return responde(recepcao(c)); };
  k.servicos["MDFeRetRecepcao"] = [this](const std::string& c) { return responde(retRecepcao(c)); };
  k.servicos["MDFeDistribuicaoDFe"] = [this](const std::string& c) { return responde(distribuicao(c)); };
  k.servicos["MDFeConsulta"] = [this](const std::string& c) { return responde(consulta(c)); };
  k.servicos["MDFeConsNaoEnc"] = [this](const std::string& c) { return responde(naoEncerrados(c)); };
  // Keeps each observed request as received, for pedidos() to hand back.
  k.observa = [this](const std::string& servico, const std::string& tipo, const std::string& acao,
                     const std::string& corpo) {
    std::lock_guard l(mutex_);
    pedidos_.push_back({servico, tipo, acao, corpo});
  };
  return k;
}

// Returns 0 or the rejection code, with `motivo` written only on rejection. The header is judged
// before the body, so a request that fails both answers 242.
int FakeSefazMDFe::confereEnvelope(const std::string& servico, const std::string& corpo, std::string& motivo) const {
  const std::string cabecalho = elemento(corpo, "mdfeCabecMsg");
  if (cabecalho.empty() || FakeSefaz::campo(cabecalho, "cUF").empty() || FakeSefaz::campo(cabecalho, "versaoDados").empty()) {
    motivo = "Rejeição: Elemento mdfeCabecMsg inexistente no SOAP Header";
    return 242;
  }
  // A literal text match: the element needs exactly this one attribute, in double quotes and
  // without a prefix. A body addressed to another service therefore answers 215 here.
  if (corpo.find("<mdfeDadosMsg xmlns=\"" + kNsMDFe + "/wsdl/" + servico + "\">") == std::string::npos) {
    motivo = "Rejeição: Falha no schema XML";
    return 215;
  }
  return 0;
}

// A message of `raiz` against `arquivo`, with the signature of `assinado` over its `inf` when
// given: 0 when both pass.
int confereMensagem(const std::string& pasta, const std::string& corpo, const std::string& raiz,
                    const std::string& arquivo, const std::string& assinado, std::string& motivo) {
  // Queries and the detail groups of events carry no signature of their own; they come with
  // `assinado` empty, which goes on as "-" in place of an element name.
  FakeSefaz::Kind k{.ns = kNsMDFe, .mensagemElem = raiz, .docElem = assinado.empty() ? "-" : assinado,
                    .infElem = "infEvento", .schemaFolder = pasta, .schemaArquivo = arquivo};
  const int c = FakeSefaz::confereRecepcao(k, corpo, motivo);
  // The shared check reports a schema failure as 225, while these services answer it as 215, so
  // code and reason are both translated. Other codes pass unchanged.
  if (c == 225) motivo = "Rejeição: Falha no schema XML";
  return c == 225 ? 215 : c;
}

std::string FakeSefazMDFe::status(const std::string& corpo) {
  std::string motivo;
  int c = confereEnvelope("MDFeStatusServico", corpo, motivo);
  if (!c) c = confereMensagem(schemas_, corpo, "consStatServMDFe", "consStatServMDFe_v3.00.xsd", "", motivo);
  // Only a request that passed both checks gets 107; otherwise the answer keeps the same shape
  // with the rejection in it.
  if (!c) {
    c = 107;
    motivo = "Serviço em Operação";
  }
  return "<retConsStatServMDFe xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-MDFe-1.0" +
         "</verAplic><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>35</cUF>" +
         "<dhRecbto>" + FakeSefaz::agora() + "</dhRecbto><tMed>1</tMed></retConsStatServMDFe>";
}

std::string FakeSefazMDFe::evento(const std::string& corpo) {
  // Read before any check so that a refusal can still echo the key. They may be empty or malformed
  // until the schema check below has passed.
  const std::string chave = FakeSefaz::campo(corpo, "chMDFe"), tp = FakeSefaz::campo(corpo, "tpEvento"), seq = FakeSefaz::campo(corpo, "nSeqEvento");
  std::string motivo;
  // Captures `motivo` by reference, so the reason must be set before the call. The empty protocol
  // selects the refusal form of retEvento().
  auto recusa = [&](int c) { return retEvento(chave, tp, seq, c, motivo, ""); };
  if (int c = confereEnvelope("MDFeRecepcaoEvento", corpo, motivo)) return recusa(c);
  if (int c = confereMensagem(schemas_, corpo, "eventoMDFe", "eventoMDFe_v3.00.xsd", "eventoMDFe", motivo))
    return recusa(c);
  const Detalhe* d = DetalheDe(tp);
  const std::string det = d ? elemento(corpo, d->grupo) : std::string();
  // Covers both an unlisted event type and a listed one whose detail group is absent. Past this
  // point `d` is known not to be null.
  if (det.empty()) {
    motivo = "Rejeição: Falha no schema XML";
    return recusa(215);
  }
  // The detail group stands in its own schema, in the namespace it inherits inside the event.
  const std::string detNs = "<" + std::string(d->grupo) + " xmlns=\"" + kNsMDFe + "\"" + det.substr(1 + std::string(d->grupo).size());
  if (int c = confereMensagem(schemas_, detNs, d->grupo, d->schema, "", motivo)) return recusa(c);
  if (!qv::text::ChaveConfere(chave)) {
    motivo = "Rejeição: Chave de Acesso inválida (Dígito Verificador)";
    return recusa(236);
  }
  // Taken after the schema and signature work and held to the end, so that the lookup, the change
  // of situation and the queueing happen as one step.
  std::lock_guard l(mutex_);
  const auto it = manifestos_.find(chave);
  if (it == manifestos_.end()) {
    motivo = "Rejeição: MDF-e não consta na base de dados da SEFAZ";
    return recusa(217);
  }
  // Cancelled and closed are final: once a manifest is closed, even a cancellation is refused,
  // with 609.
  if (it->second.cStat == 101) {
    motivo = "Rejeição: MDF-e já está cancelado na base de dados da SEFAZ";
    return recusa(218);
  }
  if (it->second.cStat == 132) {
    motivo = "Rejeição: MDF-e já está encerrado na base de dados da SEFAZ";
    return recusa(609);
  }
  // These three types must quote the protocol of the authorisation in their detail group. The
  // other types are registered without that comparison.
  if ((tp == "110111" || tp == "110112" || tp == "110115") && FakeSefaz::campo(det, "nProt") != it->second.nProt) {
    motivo = "Rejeição: Protocolo de autorização do MDF-e difere do cadastrado na SEFAZ";
    return recusa(222);
  }
  // Only cancellation and closing change the situation; the other events are added to a manifest
  // that stays at 100.
  if (tp == "110111") it->second.cStat = 101;
  if (tp == "110112") it->second.cStat = 132;
  motivo = "Evento registrado e vinculado a MDF-e";
  // novoProtocolo() relies on the lock held here. The caller gets this answer whole, while the
  // stored copy loses its xmlns, since the enclosing procEventoMDFe already declares it.
  const std::string ret = retEvento(chave, tp, seq, 135, motivo, novoProtocolo());
  // The processed event as the package has it; the situation answer wraps each one again.
  const std::string proc = "<procEventoMDFe versao=\"3.00\" xmlns=\"" + kNsMDFe + "\">" + elemento(corpo, "eventoMDFe") +
                           ret.substr(0, ret.find(' ')) + ret.substr(ret.find(" versao=")) + "</procEventoMDFe>";
  it->second.eventos.push_back("<procEventoMDFe versao=\"3.00\">" + proc + "</procEventoMDFe>");
  // Numbering goes on from the last entry and starts at 1 on an empty list. This keeps the list in
  // ascending order, which distribuicao() relies on for its highest NSU.
  const long long nsu = distribuidos_.empty() ? 1 : distribuidos_.back().nsu + 1;
  distribuidos_.push_back({nsu, "procEventoMDFe", proc});
  return ret;
}

std::string FakeSefazMDFe::processa(const std::string& mdfe, int& c, std::string& motivo, bool comProtocolo) {
  // The searched text is 8 characters long, so the 44 digits of the key start at p + 8.
  const auto p = mdfe.find("Id=\"MDFe");
  const std::string id = p == std::string::npos ? std::string() : mdfe.substr(p + 8, 44);
  c = 0;
  if (!qv::text::ChaveConfere(id)) {
    c = 236;
    motivo = "Rejeição: Chave de Acesso inválida (Dígito Verificador)";
  }
  // The published rules, in the authority's order: the first one the manifest breaks is the answer.
  if (!c) {
    const auto doc = dfe::regras::DocumentoMDFe(mdfe);
    dfe::regras::Contexto ctx;
    // Rules that depend on time are judged against the clock at this moment, and environment 2 is
    // the tpAmb that the answers here carry.
    ctx.recebimento = static_cast<long long>(std::time(nullptr));
    ctx.ambiente = 2;
    if (const auto r = dfe::regras::Confere(dfe::regras::RegrasMDFe(), doc, ctx, false); !r.empty()) {
      c = r.front().codigo;
      motivo = r.front().motivo;
    }
  }
  if (!c) {
    std::lock_guard l(mutex_);
    // Any remembered key counts, including a cancelled or closed one. The lock ends with this
    // block because autoriza() below takes it again.
    if (manifestos_.count(id)) {
      c = 204;
      motivo = "Rejeição: Duplicidade de MDF-e";
    }
  }
  // An empty `nProt` or `digVal` leaves its element out, so the same builder serves authorisations
  // and refusals.
  auto prot = [&](const std::string& nProt, const std::string& dh, const std::string& digVal, int cStat,
                  const std::string& xMotivo) {
    return "<protMDFe versao=\"3.00\"><infProt" + (nProt.empty() ? std::string() : " Id=\"MDFe" + nProt + "\"") +
           "><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-MDFe-1.0</verAplic><chMDFe>" + id + "</chMDFe><dhRecbto>" + dh +
           "</dhRecbto>" + (nProt.empty() ? std::string() : "<nProt>" + nProt + "</nProt>") +
           (digVal.empty() ? std::string() : "<digVal>" + digVal + "</digVal>") + "<cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protMDFe>";
  };
  // In a batch the refusal has to travel inside a protMDFe, as the receipt answers with the code
  // of the batch. The synchronous answer carries the code itself, so it gets an empty text.
  if (c) return comProtocolo && id.size() == 44 ? prot("", FakeSefaz::agora(), "", c, motivo) : std::string();
  // autoriza() locks the mutex, so it must run before the lock on the next line.
  const std::string nProt = autoriza(id);
  std::lock_guard l(mutex_);
  // The protocol normally repeats the digest of the document's signature; this fault swaps in a
  // fixed one, so the manifest is authorised but its protocol does not match it.
  const std::string digVal =
      falha_ == Falha::DigestErrado ? std::string("AAAAAAAAAAAAAAAAAAAAAAAAAAA=") : FakeSefaz::campo(mdfe, "DigestValue");
  const std::string texto = prot(nProt, manifestos_[id].dhRecbto, digVal, 100, "Autorizado o uso do MDF-e");
  // What the distribution later delivers to the parties the manifest names.
  const long long nsu = distribuidos_.empty() ? 1 : distribuidos_.back().nsu + 1;
  // Stored with its full XML because distribuicao() finds the interested parties by searching this
  // text. A manifest registered by calling autoriza() directly is not queued here.
  distribuidos_.push_back({nsu, "procMDFe", "<mdfeProc xmlns=\"" + kNsMDFe + "\" versao=\"3.00\">" + mdfe + texto +
                                                "</mdfeProc>"});
  c = 100;
  motivo = "Autorizado o uso do MDF-e";
  return texto;
}

std::string FakeSefazMDFe::recepcaoSinc(const std::string& corpo) {
  std::string motivo;
  int c = confereEnvelope("MDFeRecepcaoSinc", corpo, motivo);
  std::string mdfe;
  if (!c) {
    // The payload is the gzipped manifest in Base64. A failure to decode and a failure to inflate
    // both leave `mdfe` empty and answer 244.
    const auto bin = qv::data::base64::Decode(FakeSefaz::campo(corpo, "mdfeDadosMsg"));
    mdfe = bin ? descompacta(*bin) : std::string();
    if (mdfe.empty()) {
      c = 244;
      motivo = "Rejeição: Falha na descompactação da área de dados";
    }
  }
  if (!c) {
    FakeSefaz::Kind k{.ns = kNsMDFe, .mensagemElem = "MDFe", .docElem = "MDFe", .infElem = "infMDFe",
                      .schemaFolder = schemas_, .schemaArquivo = "mdfe_v3.00.xsd"};
    // Checks the inflated manifest, not the SOAP body, which only holds the compressed text.
    c = FakeSefaz::confereRecepcao(k, mdfe, motivo);
    if (c == 225) {
      c = 215;
      motivo = "Rejeição: Falha no schema XML";
    }
  }
  std::string prot;
  if (!c) {
    prot = processa(mdfe, c, motivo, false);
    // The two levels differ: the outer answer says 104, processed, while the 100 stands in the
    // protMDFe. A refused manifest keeps its own code outside and has no protMDFe.
    if (c == 100) {
      c = 104;
      motivo = "Arquivo processado";
    }
  }
  return "<retMDFe xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>QV-SEFAZ-MDFe-1.0" +
         "</verAplic><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + motivo + "</xMotivo>" + prot + "</retMDFe>";
}

std::string FakeSefazMDFe::recepcao(const std::string& corpo) {
  std::string motivo;
  int c = confereEnvelope("MDFeRecepcao", corpo, motivo);
  if (!c) {
    FakeSefaz::Kind k{.ns = kNsMDFe, .mensagemElem = "enviMDFe", .docElem = "MDFe", .infElem = "infMDFe",
                      .schemaFolder = schemas_, .schemaArquivo = "enviMDFe_v3.00.xsd"};
    c = FakeSefaz::confereRecepcao(k, corpo, motivo);
    if (c == 225) {
      c = 215;
      motivo = "Rejeição: Falha no schema XML";
    }
  }
  std::string infRec;
  if (!c) {
    // The batch is processed at once; its result waits for the receipt queries.
    int cDoc = 0;
    std::string motivoDoc;
    // Must come before the lock, as processa() takes the mutex itself. A refused document does not
    // refuse the batch: `cDoc` is dropped, the batch answers 103 and the refusal waits inside
    // `prot`.
    const std::string prot = processa(elemento(corpo, "MDFe"), cDoc, motivoDoc, true);
    std::lock_guard l(mutex_);
    char nRec[32];
    // 35 and 13 digits make the 15 that a receipt number has; the first one is 350000000000001.
    std::snprintf(nRec, sizeof nRec, "35%013lld", ++seqRecibo_);
    // The number of waiting answers is copied now, so a later defineProcessamento() does not
    // affect receipts already issued.
    recibos_[nRec] = {processamento_, prot};
    c = 103;
    motivo = "Lote recebido com sucesso";
    infRec = std::string("<infRec><nRec>") + nRec + "</nRec><dhRecbto>" + FakeSefaz::agora() +
             "</dhRecbto><tMed>1</tMed></infRec>";
  }
  return "<retEnviMDFe xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>QV-SEFAZ-MDFe-1.0" +
         "</verAplic><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + motivo + "</xMotivo>" + infRec +
         "</retEnviMDFe>";
}

std::string FakeSefazMDFe::retRecepcao(const std::string& corpo) {
  std::string motivo;
  int c = confereEnvelope("MDFeRetRecepcao", corpo, motivo);
  if (!c) c = confereMensagem(schemas_, corpo, "consReciMDFe", "consReciMDFe_v3.00.xsd", "", motivo);
  const std::string nRec = FakeSefaz::campo(corpo, "nRec");
  std::string prot;
  if (!c) {
    std::lock_guard l(mutex_);
    const auto it = recibos_.find(nRec);
    if (it == recibos_.end()) {
      c = 106;
      motivo = "Rejeição: Lote não localizado";
    } else if (it->second.restantes > 0) {
      --it->second.restantes;
      c = 105;
      motivo = "Lote em processamento";
    } else {
      c = 104;
      motivo = "Lote processado";
      prot = it->second.protocolos;
    }
  }
  // The receipt number is echoed only at its full 15 characters; otherwise zeros keep the field at
  // its length.
  return "<retConsReciMDFe xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-MDFe-1.0" +
         "</verAplic><nRec>" + (nRec.size() == 15 ? nRec : std::string("000000000000000")) + "</nRec><cStat>" +
         std::to_string(c) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>35</cUF>" + prot + "</retConsReciMDFe>";
}

std::string FakeSefazMDFe::distribuicao(const std::string& corpo) {
  std::string motivo;
  int c = confereEnvelope("MDFeDistribuicaoDFe", corpo, motivo);
  // The fields are read from this element alone, so that nothing else in the envelope can be taken
  // for them.
  const std::string msg = elemento(corpo, "distDFeInt");
  std::string doc = FakeSefaz::campo(msg, "CNPJ");
  if (doc.empty()) doc = FakeSefaz::campo(msg, "CPF");
  const std::string ult = FakeSefaz::campo(msg, "ultNSU"), nsu = FakeSefaz::campo(msg, "NSU");
  // The form is checked by hand here rather than against the package: version, environment, a
  // 14-digit CNPJ or 11-digit CPF length, and at least one 15-character NSU.
  const bool pedidoValido = msg.find(" versao=\"") != std::string::npos && FakeSefaz::campo(msg, "tpAmb") == "2" &&
                            (doc.size() == 14 || doc.size() == 11) && (ult.size() == 15 || nsu.size() == 15);
  if (!c && !pedidoValido) {
    c = 215;
    motivo = "Rejeição: Falha no schema XML";
  }
  std::string docs;
  long long ultimo = 0, maior = 0;
  if (!c) {
    // An NSU asks for that one document; without it, everything after ultNSU is wanted. NSU wins
    // when both are present.
    const long long desde = std::atoll((nsu.empty() ? ult : nsu).c_str());
    std::lock_guard l(mutex_);
    // Starts at the requested number, so an answer without documents hands the caller its own
    // position back.
    ultimo = desde;
    int n = 0;
    for (const Distribuido& d : distribuidos_) {
      // Set before the filters, so maxNSU covers entries that belong to others too. With entries 1
      // to 3, of which 2 names someone else, a query from 0 delivers 1 and 3 and reports 3 for
      // both numbers.
      maior = d.nsu;
      const bool interessado = d.xml.find("<CNPJ>" + doc + "</CNPJ>") != std::string::npos ||
                               d.xml.find("<CPF>" + doc + "</CPF>") != std::string::npos;
      const bool pedido = nsu.empty() ? d.nsu > desde : d.nsu == desde;
      // Skips instead of breaking off so that `maior` still reaches the last entry. At most 50
      // documents go out, and ultNSU then names the last one delivered, from which the next query
      // goes on.
      if (!interessado || !pedido || n >= 50) continue;
      char b[32];
      std::snprintf(b, sizeof b, "%015lld", d.nsu);
      docs += std::string("<docZip NSU=\"") + b + "\" schema=\"" + d.schema + "_v3.00.xsd\">" +
              qv::data::base64::Encode(FakeSefaz::gzip(d.xml)) + "</docZip>";
      ultimo = d.nsu;
      ++n;
    }
    c = docs.empty() ? 137 : 138;
    motivo = docs.empty() ? "Nenhum documento localizado" : "Documento localizado";
  }
  // A refused request leaves both at 0, which prints as 15 zeros.
  char u[32], m[32];
  std::snprintf(u, sizeof u, "%015lld", ultimo);
  std::snprintf(m, sizeof m, "%015lld", maior);
  return "<retDistDFeInt xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-MDFe-1.0" +
         "</verAplic><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + motivo + "</xMotivo><dhResp>" +
         FakeSefaz::agora() + "</dhResp><ultNSU>" + u + "</ultNSU><maxNSU>" + m + "</maxNSU>" +
         (docs.empty() ? std::string() : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>") + "</retDistDFeInt>";
}

std::string FakeSefazMDFe::consulta(const std::string& corpo) {
  std::string motivo;
  int c = confereEnvelope("MDFeConsulta", corpo, motivo);
  if (!c) c = confereMensagem(schemas_, corpo, "consSitMDFe", "consSitMDFe_v3.00.xsd", "", motivo);
  const std::string chave = FakeSefaz::campo(corpo, "chMDFe");
  if (!c && !qv::text::ChaveConfere(chave)) {
    c = 236;
    motivo = "Rejeição: Chave de Acesso inválida (Dígito Verificador)";
  }
  std::string corpoResposta;
  if (!c) {
    std::lock_guard l(mutex_);
    const auto it = manifestos_.find(chave);
    if (it == manifestos_.end()) {
      c = 217;
      motivo = "Rejeição: MDF-e não consta na base de dados da SEFAZ";
    } else {
      const Manifesto& m = it->second;
      // The outer code is the current situation, while the protMDFe below always shows the
      // original authorisation with 100. A cancelled manifest thus answers 101 around a protocol
      // of 100.
      c = m.cStat;
      motivo = c == 101 ? "Cancelamento de MDF-e homologado"
               : c == 132 ? "Encerramento de MDF-e homologado"
                          : "Autorizado o uso do MDF-e";
      corpoResposta = "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-MDFe-1.0</verAplic><chMDFe>" +
                      chave + "</chMDFe><dhRecbto>" + m.dhRecbto + "</dhRecbto><nProt>" + m.nProt +
                      "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>";
      // In the order of registration; each was already wrapped by evento() in the form this answer
      // needs.
      for (const std::string& e : m.eventos) corpoResposta += e;
      corpoResposta += "<procInfraSA><nProtDTe>" + m.nProt + "</nProtDTe><dhProt>" + m.dhRecbto + "</dhProt></procInfraSA>";
    }
  }
  return "<retConsSitMDFe xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-MDFe-1.0" +
         "</verAplic><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>35</cUF>" +
         corpoResposta + "</retConsSitMDFe>";
}

std::string FakeSefazMDFe::naoEncerrados(const std::string& corpo) {
  std::string motivo;
  int c = confereEnvelope("MDFeConsNaoEnc", corpo, motivo);
  if (!c) c = confereMensagem(schemas_, corpo, "consMDFeNaoEnc", "consMDFeNaoEnc_v3.00.xsd", "", motivo);
  std::string abertos;
  if (!c) {
    // Compared whole with the issuer that autoriza() took from the key, which is 11 digits long
    // for a CPF and 14 for a CNPJ.
    std::string doc = FakeSefaz::campo(corpo, "CNPJ");
    if (doc.empty()) doc = FakeSefaz::campo(corpo, "CPF");
    std::lock_guard l(mutex_);
    for (const auto& [chave, m] : manifestos_)
      if (m.cStat == 100 && m.emitente == doc) abertos += "<infMDFe><chMDFe>" + chave + "</chMDFe><nProt>" + m.nProt + "</nProt></infMDFe>";
    // Finding nothing is a normal answer with its own code, 112, not a rejection.
    c = abertos.empty() ? 112 : 111;
    motivo = abertos.empty() ? "Consulta de MDF-e não encerrados não localizou MDF-e nessa situação"
                             : "Consulta de MDF-e não encerrados localizou MDF-e nessa situação";
  }
  return "<retConsMDFeNaoEnc xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-MDFe-1.0" +
         "</verAplic><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>35</cUF>" + abertos +
         "</retConsMDFeNaoEnc>";
}

// Does not lock: the caller must hold mutex_, as evento() and autoriza() do. Manifests and events
// draw from the same counter, so a protocol is not shared between them.
std::string FakeSefazMDFe::novoProtocolo() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[32];
  // 935, two digits of the year and ten of the counter make 15: the first protocol in 2031 would
  // be 935310000000001.
  std::snprintf(b, sizeof b, "935%02d%010lld", tm.tm_year % 100, ++seqProtocolo_);
  return b;
}

std::string FakeSefazMDFe::autoriza(const std::string& chave) {
  std::lock_guard l(mutex_);
  // A key already known is overwritten: it becomes open again with a new protocol and no events.
  // Duplicates are refused in processa(), not here.
  Manifesto& m = manifestos_[chave];
  // The issuer's document in the key: a CPF stands in the last 11 of its 14 digits.
  m.emitente = chave.size() == 44 ? chave.substr(6, 14) : std::string();
  // Series 910 to 969 mark an issuer identified by CPF, and dropping the first 3 of the 14 digits
  // leaves its 11. The three characters must be digits, since std::stoi throws otherwise; a key of
  // another length skips all this and has no issuer.
  const int serie = chave.size() == 44 ? std::stoi(chave.substr(22, 3)) : 0;
  if (serie >= 910 && serie <= 969) m.emitente = m.emitente.substr(3);
  m.nProt = novoProtocolo();
  m.cStat = 100;
  m.dhRecbto = FakeSefaz::agora();
  m.eventos.clear();
  return m.nProt;
}

int FakeSefazMDFe::situacao(const std::string& chave) const {
  std::lock_guard l(mutex_);
  const auto it = manifestos_.find(chave);
  return it == manifestos_.end() ? 0 : it->second.cStat;
}

// Returns a copy made under the lock, so the caller can read it while new requests arrive.
std::vector<FakeSefazMDFe::Pedido> FakeSefazMDFe::pedidos() const {
  std::lock_guard l(mutex_);
  return pedidos_;
}

void FakeSefazMDFe::defineFalha(Falha f, int ms) {
  // The fault stays in force for every request until it is replaced or esquece() clears it.
  std::lock_guard l(mutex_);
  falha_ = f;
  demoraMs_ = ms;
}

// Locks the mutex itself, so a handler must have released it first; passing the finished answer as
// the argument ensures that.
std::optional<std::string> FakeSefazMDFe::responde(std::string resposta) {
  Falha f;
  int ms;
  {
    // Copies the settings and lets go of the lock before any sleep, so a delayed answer does not
    // hold up other requests or a change of the fault.
    std::lock_guard l(mutex_);
    f = falha_;
    ms = demoraMs_;
  }
  switch (f) {
    case Falha::Erro500: return std::nullopt;
    case Falha::SemResultado: return std::string();
    case Falha::Demora: std::this_thread::sleep_for(std::chrono::milliseconds(ms)); break;
    case Falha::Nenhuma:
    // Nothing to do here for the wrong digest, which processa() has already put into the protocol.
    case Falha::DigestErrado: break;
  }
  return resposta;
}

// The counters of protocols and receipts are kept, so numbers handed out before are not issued
// again; NSUs do restart at 1 because they follow the emptied list.
void FakeSefazMDFe::esquece() {
  std::lock_guard l(mutex_);
  falha_ = Falha::Nenhuma;
  manifestos_.clear();
  pedidos_.clear();
  recibos_.clear();
  distribuidos_.clear();
  processamento_ = 0;
}

void FakeSefazMDFe::defineProcessamento(int consultas) {
  std::lock_guard l(mutex_);
  processamento_ = consultas;
}

}  // namespace qvfakes
