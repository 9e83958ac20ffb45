/*
 * Plays the Giap service in memory, over plain HTTP paths and without an envelope. Atende checks
 * the two credentials first, then that the body is XML, and only then chooses a branch by the end
 * of the path. Sending fills notas_, and the query and the cancellation search it, so they depend
 * on an earlier send. The whole call runs under the mutex.
 */
#include "standins/FakeGiap.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// Failure shows in the body, as statusEmissao 100 against 200 for an accepted note; recusa sends
// it with HTTP status 200 all the same.
std::string NotaRecusadaGp(const std::string& codigo, const std::string& texto) {
  return "<notaFiscal><statusEmissao>100</statusEmissao><messages code=\"" + codigo + "\"><message>" +
         x::Escapar(texto) + "</message></messages></notaFiscal>";
}

}  // namespace

ServicoGiap::ServicoGiap(std::string inscricao, std::string chave, std::string esquemas)
    : inscricao_(std::move(inscricao)), chave_(std::move(chave)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoGiap::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

ServicoGiap::Resposta ServicoGiap::Atende(const std::string& caminho, const std::string& autorizacao,
                                          const std::string& token, const std::string& corpo, bool rejeita,
                                          const std::string& codigo, const std::string& mensagem) {
  std::lock_guard l(mutex_);
  const auto recusa = [&](const std::string& cod, const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return Resposta{200, "<nfeResposta>" + NotaRecusadaGp(cod, motivo) + "</nfeResposta>"};
  };
  // With registration "123" and key "K", the headers must be exactly "123-K" and "K".
  if (autorizacao != inscricao_ + "-" + chave_ || token != chave_) {
    // Bypasses recusa because this refusal is a 401 in plain text, but it still records an event.
    eventos_.push_back("recusa acesso");
    return Resposta{401, "Acesso negado: credenciais invalidas", "text/plain"};
  }
  x::Doc d = x::Ler(corpo);
  xmlNode* raiz = d ? xmlDocGetRootElement(d.get()) : nullptr;
  if (!raiz) return recusa("E1", "XML invalido");
  const auto nota = [](const Nota& n) {
    return "<notaFiscal><statusEmissao>200</statusEmissao><numeroNota>" + n.numero + "</numeroNota><codigoVerificacao>" +
           n.codigo + "</codigoVerificacao><numeroRps>" + n.rps + "</numeroRps><link>https://giap.example.test/nfse?n=" +
           n.numero + "&amp;c=" + n.codigo + "</link></notaFiscal>";
  };
  // Only the end of the path is compared, so any prefix before it is accepted. The simulation
  // needs its own test because its path does not end in "/emissao".
  const bool simula = caminho.ends_with("/nfseresources/ws/v2/emissao/simula");
  if (simula || caminho.ends_with("/nfseresources/ws/v2/emissao")) {
    // There is no envelope to unwrap, so the request body itself is validated.
    if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, corpo, "nfe.xsd"); !falha.empty())
      return recusa("E2", "Arquivo fora do layout: " + falha);
    // Comes after the schema check and before the loop: a malformed batch keeps its own error, and
    // a scripted rejection keeps no note.
    if (rejeita) return recusa(codigo, mensagem);
    std::string r;
    int n = 0;
    // Every element under the root counts as one note, whatever its name; the schema check above
    // is what limits them.
    for (xmlNode* c = x::Primeiro(raiz); c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      const std::string rps = x::Texto(x::Filho(x::Filho(c, "dadosPrestador"), "numeroRps"));
      const std::string numero = std::to_string(notas_.size() + 1);
      // The third note gets number "3" and code "CV3". Simulated notes are stored and numbered
      // like issued ones and can be queried and cancelled; only the event text differs.
      notas_.push_back({numero, rps, "CV" + numero, false});
      r += nota(notas_.back());
      ++n;
    }
    eventos_.push_back("lote " + std::to_string(n) + " rps " + (simula ? "simula" : "emissao"));
    return Resposta{200, "<nfeResposta>" + r + "</nfeResposta>"};
  }
  if (caminho.ends_with("/nfseresources/ws/consulta")) {
    if (x::Texto(x::Filho(raiz, "inscricaoMunicipal")) != inscricao_) return recusa("E3", "Inscricao divergente");
    const std::string cv = x::Texto(x::Filho(raiz, "codigoVerificacao"));
    // A cancelled note is still found and reported as "Cancelada" with a date. An unknown code is
    // not a refusal: it gets "Nao" with status 200 and no event.
    for (const auto& n : notas_)
      if (n.codigo == cv)
        return Resposta{200, "<consultaResposta><codigoVerificacao>" + n.codigo + "</codigoVerificacao><notaExiste>" +
                                 (n.cancelada ? "Cancelada" : "Sim") + "</notaExiste>" +
                                 (n.cancelada ? "<dataCancelamento>06/01/2026</dataCancelamento>" : "") +
                                 "<numeroNota>" + n.numero + "</numeroNota><wsLink>https://giap.example.test/nfse?n=" +
                                 n.numero + "</wsLink></consultaResposta>"};
    return Resposta{200, "<consultaResposta><notaExiste>Nao</notaExiste></consultaResposta>"};
  }
  if (caminho.ends_with("/nfseresources/ws/v2/cancela")) {
    xmlNode* c = x::Filho(raiz, "cancelaNota");
    // Checked before the search, so a missing reason gives E4 even for an unknown note.
    if (x::Texto(x::Filho(c, "codigoMotivo")).empty()) return recusa("E4", "Motivo nao informado");
    const std::string numero = x::Texto(x::Filho(c, "numeroNota"));
    for (auto& n : notas_)
      if (n.numero == numero) {
        if (n.cancelada) return recusa("E5", "Nota ja cancelada");
        // The flag is what makes a second cancellation fail with E5 and the query answer change.
        n.cancelada = true;
        eventos_.push_back("cancela " + numero);
        return Resposta{200, "<nfeResposta><NumeroLote>L" + numero + "</NumeroLote>" + nota(n) + "</nfeResposta>"};
      }
    return recusa("E6", "Nota nao encontrada");
  }
  // Reached only with good credentials and readable XML, so a wrong path with a broken body gets
  // E1, not 404. No event is recorded.
  return Resposta{404, "Recurso inexistente", "text/plain"};
}

}  // namespace qvfakes
