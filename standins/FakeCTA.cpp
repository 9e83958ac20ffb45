/*
 * Answers a municipal invoice form holding one XML file, either a batch that creates notes or a
 * request that cancels one. Atende recognizes the file by the end of its name, checks the provider
 * and the security key for both kinds, and only then splits into the two flows. A batch fills the
 * list of notes that later cancellations search, so a note must be issued before it can be
 * cancelled. Notes and events share one mutex, held for the whole request.
 */
#include "standins/FakeCTA.h"

#include "platform/data/Base64.h"
#include "platform/text/Texto.h"
#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <openssl/evp.h>

namespace qvfakes {

namespace {

namespace x = xmlproprio;

std::string Sha1(const std::string& t) {
  unsigned char r[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  // The digest is raw bytes that may include zeros, so the string is built with its length n and
  // not as a C string.
  EVP_Digest(t.data(), t.size(), r, &n, EVP_sha1(), nullptr);
  return std::string(reinterpret_cast<const char*>(r), n);
}

std::string Informacoes(const std::string& rps, const std::string& estado, const std::string& erro) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RetornoEnvioLoteRps><Informacoes><Rps><NumeroRPS>" + rps +
         "</NumeroRPS><EstadoDoRPS>" + estado + "</EstadoDoRPS>" +
         (erro.empty() ? std::string() : "<ListadeErros>" + x::Escapar(erro) + "</ListadeErros>") +
         "</Rps></Informacoes></RetornoEnvioLoteRps>";
}

}  // namespace

ServicoCTA::ServicoCTA(std::string cnpj, std::string chave, std::string esquemas)
    : cnpj_(std::move(cnpj)), chave_(std::move(chave)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoCTA::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoCTA::Atende(const std::string& tipo, const std::map<std::string, std::string>& partes,
                               bool rejeita, const std::string& mensagem, bool semTags) {
  std::lock_guard l(mutex_);
  // Runs with the mutex already held and must not lock it again; it records the reason and builds
  // the answer in one step, without an RPS number.
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return Informacoes("", "Rejeitado", motivo);
  };
  // Comparing with 0 requires the text at the very start of the header, so the boundary has to
  // begin with this exact prefix.
  if (tipo.find("multipart/form-data; boundary=\"----=_Part_3_") != 0) return recusa("Formulario invalido");
  if (partes.size() != 1) return recusa("Esperado um arquivo");
  const auto& [nome, conteudo] = *partes.begin();
  const bool lote = nome.ends_with("-env-lot.xml"), cancela = nome.ends_with("-ped-can.xml");
  if (!lote && !cancela) return recusa("Arquivo desconhecido: " + nome);
  const std::string texto = qv::text::Windows1252ParaUtf8(conteudo);
  x::Doc doc = x::Ler(texto);
  xmlNode* m = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!m) return recusa("Arquivo ilegivel");
  xmlNode* prest = x::Filho(m, "Prestador");
  const std::string momento = x::Texto(x::Filho(prest, "DataEmissao"));
  if (x::Texto(x::Filho(prest, "Cnpj")) != cnpj_) return recusa("Prestador desconhecido");
  const std::string base = cnpj_ + chave_ + momento;
  // Both keys cover the same text, but a batch encodes the output of Sha256Hex while a
  // cancellation encodes the 20 raw bytes of SHA-1, so the two are not interchangeable.
  const std::string esperada = lote ? qv::data::base64::Encode(qv::text::Sha256Hex(base))
                                    : qv::data::base64::Encode(Sha1(base));
  if (x::Texto(x::Filho(m, "ChaveSeguranca")) != esperada) return recusa("Chave de seguranca invalida");

  if (lote) {
    if (const std::string f = FakeSefaz::falhaEsquema(esquemas_, texto, "RpsNfse.xsd"); !f.empty())
      return recusa("Lote fora do layout: " + f);
    // Scripted answers come after the key and schema checks, so a malformed batch still gets its
    // own refusal. With both flags set this one wins, and neither stores a note.
    if (semTags) {
      eventos_.push_back("recusa " + mensagem);
      return mensagem;
    }
    if (rejeita) return recusa(mensagem);
    std::string ultimo;
    int n = 0;
    for (xmlNode* r = x::Filho(m, "ListaRps") ? x::Filho(m, "ListaRps")->children : nullptr; r; r = r->next)
      if (r->type == XML_ELEMENT_NODE) {
        ultimo = x::Texto(x::Filho(x::Filho(r, "IdentificacaoRps"), "Numero"));
        // Notes are never removed, so the list size plus one is a fresh number: with two notes
        // stored, a batch of three RPS gets 3, 4 and 5.
        notas_.push_back({std::to_string(notas_.size() + 1), ultimo});
        ++n;
      }
    eventos_.push_back("lote " + std::to_string(n) + " rps");
    // One RPS number goes back for the whole batch, that of the last one read.
    return Informacoes(ultimo, "Processado", "");
  }
  const std::string numero = x::Texto(x::Filho(x::Filho(x::Filho(m, "Nfse"), "IdentificacaoNfse"), "Numero"));
  const std::string motivo = x::Texto(x::Filho(x::Filho(m, "Nfse"), "Justificativa"));
  for (auto& n : notas_)
    if (n.numero == numero) {
      // A repeated cancellation, like an unknown number below, is answered without adding an
      // event.
      if (n.cancelada) return "<GerarNfseResposta><a><mensagem>Nota ja cancelada</mensagem></a></GerarNfseResposta>";
      n.cancelada = true;
      eventos_.push_back("cancela " + numero + " " + motivo);
      return "<GerarNfseResposta><nfse><rps><nro_recibo_provisorio>" + n.rps + "</nro_recibo_provisorio></rps><nf>"
             "<numero_nfse>" + n.numero + "</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>05/01/2026</data_nfse>"
             "<hora_nfse>14:30:00</hora_nfse><situacao_codigo_nfse>2</situacao_codigo_nfse><situacao_descricao_nfse>"
             "Cancelada</situacao_descricao_nfse><link_nfse>https://nfse.example.test/nota?n=" + n.numero +
             "&amp;amp;c=V" + n.numero + "</link_nfse><cod_verificador_autenticidade>V" + n.numero +
             "</cod_verificador_autenticidade></nf></nfse></GerarNfseResposta>";
    }
  return "<GerarNfseResposta><a><mensagem>Nota " + x::Escapar(numero) + " nao encontrada</mensagem></a></GerarNfseResposta>";
}

}  // namespace qvfakes
