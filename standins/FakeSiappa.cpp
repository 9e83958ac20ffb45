/*
 * Plays a municipal invoice service in memory: Atende parses a SOAP request, finds the operation
 * from the first element in the Body and returns the answer as text. Tokens and notes live in
 * vectors that only grow, and their sizes supply the next numbers. A client first gets a token,
 * then issues notes with it, and can query or cancel them by number and validation code. Tokens,
 * notes and events share one mutex, held from the dispatch to the return.
 */
#include "standins/FakeSiappa.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// corpo goes in as it is, so callers pass finished XML, built with TSp or SaidaSp. The operation
// name comes back as "ws_gera_token.ExecuteResponse", for example.
std::string RespostaSp(const std::string& operacao, const std::string& corpo) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><" + operacao +
         ".ExecuteResponse xmlns=\"issqnwebev3v2\">" + corpo + "</" + operacao +
         ".ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Only the value is escaped; the tag is written as given.
std::string TSp(const std::string& tag, const std::string& v) { return "<" + tag + ">" + x::Escapar(v) + "</" + tag + ">"; }

// The reply element of an operation with its status, code and message.
std::string SaidaSp(const std::string& sdt, const std::string& p, bool ok, const std::string& codigo,
                    const std::string& msg, const std::string& resto = {}) {
  // p is the field prefix: "ws_001" gives "ws_001_out_status_retorno", holding "S" or "N". resto
  // is ready-made XML placed after the message, so it must not be escaped again.
  return "<" + sdt + ">" + TSp(p + "_out_status_retorno", ok ? "S" : "N") + TSp(p + "_out_codigo_retorno", codigo) +
         TSp(p + "_out_msg_retorno", msg) + resto + "</" + sdt + ">";
}

}  // namespace

ServicoSiappa::ServicoSiappa(std::string inscricao, std::string cnpj, std::string senha, std::string esquemas)
    : inscricao_(std::move(inscricao)), cnpj_(std::move(cnpj)), senha_(std::move(senha)), esquemas_(std::move(esquemas)) {}

// Returns a copy made under the lock, so the caller can read it while requests go on adding
// events.
std::vector<std::string> ServicoSiappa::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoSiappa::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* m = x::Primeiro(x::Filho(raiz, "Body"));
  // Without an operation element the name falls back to "erro", and the refusal further down still
  // has a name for its response element.
  std::string nome = m ? reinterpret_cast<const char*>(m->name) : "erro.Execute";
  const bool ns = m && m->ns && std::string(reinterpret_cast<const char*>(m->ns->href)) == "issqnwebev3v2";
  // Cuts "ws_gera_token.Execute" to "ws_gera_token"; a name without a dot stays whole, because
  // substr accepts npos.
  nome = nome.substr(0, nome.find('.'));
  // Parsing needs no lock as it touches only local data. From here on the lambdas read and change
  // the shared vectors and rely on this lock.
  std::lock_guard l(mutex_);
  // The prefix is part of the element names and XML is case-sensitive: the token operation uses
  // "Ws_000", the others "ws_001" to "ws_003".
  const auto credenciais = [&](xmlNode* d, const std::string& p) {
    return x::Texto(x::Filho(d, (p + "_in_prest_insc_seq").c_str())) == inscricao_ &&
           x::Texto(x::Filho(d, (p + "_in_prest_cnpj").c_str())) == cnpj_ &&
           x::Texto(x::Filho(d, (p + "_in_prest_ws_senha").c_str())) == senha_;
  };
  const auto tokenValido = [&](xmlNode* d, const std::string& p) {
    const std::string t = x::Texto(x::Filho(d, (p + "_in_prest_ws_token").c_str()));
    for (const auto& k : tokens_)
      if (k == t) return true;
    return false;
  };
  // Logs the event and builds the reply together, so a refusal made through it also shows up in
  // Eventos.
  const auto recusa = [&](const std::string& sdt, const std::string& p, const std::string& codigo,
                          const std::string& texto) {
    eventos_.push_back("recusa " + texto);
    return RespostaSp(nome, SaidaSp(sdt, p, false, codigo, texto));
  };
  if (!m || !ns) return recusa("Sdt_erro", "erro", "999", "Operacao desconhecida");
  if (nome == "ws_gera_token") {
    // This operation replies with plain fields and no status element, so the refusal is built by
    // hand and has to log its own event.
    if (!credenciais(m, "Ws_000")) {
      eventos_.push_back("recusa Credenciais invalidas");
      return RespostaSp(nome, TSp("Ws_000_out_codigo_retorno", "101") + TSp("Ws_000_out_msg_retorno", "Credenciais invalidas") +
                                  TSp("Ws_000_out_token", ""));
    }
    // The size before the insertion gives the number, and "x" pads the text to 16 characters: the
    // first token is "TK1" followed by 13 "x".
    std::string token = "TK" + std::to_string(tokens_.size() + 1);
    token.append(16 - token.size(), 'x');
    tokens_.push_back(token);
    eventos_.push_back("token " + x::Texto(x::Filho(m, "Ws_000_in_opc_execucao")));
    return RespostaSp(nome, TSp("Ws_000_out_token", token) + TSp("Ws_000_out_data_expiracao", "05/01/2026 23:59"));
  }
  if (nome == "ws_gera_nfse_token") {
    const char* sdt = "Sdt_ws_001_out_gera_nfse_token";
    std::string resposta;
    // One request may carry several notes. Text nodes between them are skipped, and the first
    // refused note ends the loop with that refusal as the whole reply.
    for (xmlNode* d = m->children; d; d = d->next) {
      if (d->type != XML_ELEMENT_NODE) continue;
      xmlBufferPtr buf = xmlBufferCreate();
      // The dump writes the xmlns only if this element declares it itself; when it is inherited
      // from the operation there is nothing to remove below. The 22 erased characters are the
      // length of the searched text.
      xmlNodeDump(buf, env.get(), d, 0, 0);
      std::string nota(reinterpret_cast<const char*>(xmlBufferContent(buf)));
      xmlBufferFree(buf);
      // The note as the service's parser sees it, without the operation's namespace.
      if (const auto i = nota.find(" xmlns=\"issqnwebev3v2\""); i != std::string::npos) nota.erase(i, 22);
      // The layout is checked first, then credentials, token and the scripted rejection, so the
      // scripted one reaches only a note that would otherwise be issued.
      if (const std::string f = FakeSefaz::falhaEsquema(esquemas_, nota, "Sdt_ws_001_in_gera_nfse_token.xsd");
          !f.empty())
        return recusa(sdt, "ws_001", "200", "Nota fora do layout: " + f);
      if (!credenciais(d, "ws_001")) return recusa(sdt, "ws_001", "101", "Credenciais invalidas");
      if (!tokenValido(d, "ws_001")) return recusa(sdt, "ws_001", "102", "Token invalido");
      if (rejeita) return recusa(sdt, "ws_001", "300", mensagem);
      // Unique because notes are marked as cancelled, not removed: the first note is "1" with
      // validation code "V1".
      const std::string numero = std::to_string(notas_.size() + 1);
      notas_.push_back({numero, "V" + numero, x::Texto(x::Filho(d, "ws_001_in_nfse_cod_atividade")), false});
      eventos_.push_back("nota " + numero + " " + x::Texto(x::Filho(d, "ws_001_in_opcao_execucao")));
      resposta += SaidaSp(sdt, "ws_001", true, "0", "NFS-e gerada",
                          TSp("ws_001_out_nfse_numero", numero) + TSp("ws_001_out_nfse_data_hora", "05/01/2026 10:32:00") +
                              TSp("ws_001_out_nfse_cod_validacao", "V" + numero) +
                              TSp("ws_001_out_nfse_url_emissao", "https://siappa.example.test/nfse?n=" + numero));
    }
    return RespostaSp(nome, resposta);
  }
  // The query and the cancellation share the checks below and differ only in prefix, reply element
  // and last step.
  const bool consulta = nome == "ws_consulta_nfse_token";
  if (!consulta && nome != "ws_cancela_nfse_token") return recusa("Sdt_erro", "erro", "999", "Operacao desconhecida");
  const std::string p = consulta ? "ws_003" : "ws_002";
  const std::string sdt = consulta ? "Sdt_ws_003_out_cons_nfse_token" : "Sdt_ws_002_out_canc_nfse_token";
  xmlNode* d = x::Primeiro(m);
  if (!credenciais(d, p)) return recusa(sdt, p, "101", "Credenciais invalidas");
  if (!tokenValido(d, p)) return recusa(sdt, p, "102", "Token invalido");
  // The pointer into notas_ stays valid because nothing is added to the vector before the return.
  Emitida* achada = nullptr;
  for (auto& n : notas_)
    if (n.numero == x::Texto(x::Filho(d, (p + "_in_nfse_numero").c_str())) &&
        n.codigo == x::Texto(x::Filho(d, (p + "_in_nfse_cod_validacao").c_str())))
      achada = &n;
  if (!achada) return recusa(sdt, p, "404", "NFS-e nao encontrada");
  // A cancelled note is still found, with status "S" and code "0"; only the message tells the
  // difference.
  if (consulta)
    return RespostaSp(nome, SaidaSp(sdt, p, true, "0",
                                    achada->cancelada ? "A nfs-e de teste está cancelada" : "NFS-e encontrada",
                                    TSp("ws_003_out_nfse_numero", achada->numero) +
                                        TSp("ws_003_out_nfse_data_hora", "05/01/2026 10:32:00") +
                                        TSp("ws_003_out_nfse_cod_validacao", achada->codigo) +
                                        TSp("ws_003_out_nfse_url_emissao",
                                          "https://siappa.example.test/nfse?n=" + achada->numero + "&c=" + achada->codigo)));
  // A second cancellation is refused and leaves no "cancela" event.
  if (achada->cancelada) return recusa(sdt, p, "405", "NFS-e ja cancelada");
  achada->cancelada = true;
  eventos_.push_back("cancela " + achada->numero);
  return RespostaSp(nome, SaidaSp(sdt, p, true, "0", "NFS-e cancelada"));
}

}  // namespace qvfakes
