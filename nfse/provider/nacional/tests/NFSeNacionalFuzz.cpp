// Fuzz target of the national NFS-e service's answers with the documents they carry: a note, an event, the
// DF-e of a distribution, each in Base64 of a gzip stream inside a JSON answer. The first byte picks the answer
// read (the note sent, the note by its key, the event registered, the events of a note, the distribution, the
// note of a DPS, the municipality's parameters) and how the rest reaches it: as the document, which the harness compresses (gzip, a zip archive, or plain) and
// puts in Base64 in the answer's member as the service does, so that the unpacking and the document's reader
// are both reached; or as the whole JSON answer. Reporting a bad answer is the reader's right; crashing,
// reading out of bounds or leaking is not.
#include "nfse/provider/nacional/tests/NotaNacional.h"
#include "tests/support/FuzzCompacta.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace nacional_teste;

// One component, made once: making one reads the provider's settings. Nothing is saved.
ComponenteNacional& Componente() {
  static ComponenteNacional* c = [] {
    auto* n = new ComponenteNacional();
    n->Configuracoes().Arquivos().Salvar = false;
    n->Configuracoes().Geral().Salvar = false;
    n->Configuracoes().WebServices().Salvar = false;
    n->SetProvedor(proPadraoNacional, ve100);
    return n;
  }();
  return *c;
}

enum Forma { fGzip, fZip, fPlano, fJson };

std::string Embrulha(const std::string& documento, Forma forma) {
  switch (forma) {
    case fGzip: return qv::data::base64::Encode(qvfuzz::Gzip(documento));
    case fZip: return qv::data::base64::Encode(qvfuzz::Zip(documento, documento.size() % 2 == 0));
    default: return qv::data::base64::Encode(documento);
  }
}

const char* const kChave = "35503082211222333000181000000000004226010000000000";

// The answer as the service writes it around the document, or the input itself.
std::string Resposta(int leitor, const std::string& texto, Forma forma) {
  if (forma == fJson) return texto;
  const std::string b64 = Embrulha(texto, forma);
  nlohmann::json j{{"dataHoraProcessamento", "2026-01-06T09:00:00-03:00"}};
  switch (leitor) {
    case 0:
      j["idDPS"] = "DPS355030821122233300018100001000000000000042";
      j["chaveAcesso"] = kChave;
      j["nfseXmlGZipB64"] = b64;
      break;
    case 1: j["nfseXmlGZipB64"] = b64; break;
    case 2: j["eventoXmlGZipB64"] = b64; break;
    case 3: j["eventos"] = {{{"chaveAcesso", kChave}, {"tipoEvento", "101101"}, {"arquivoXml", b64}}}; break;
    default:
      j["StatusProcessamento"] = "DOCUMENTOS_LOCALIZADOS";
      j["LoteDFe"] = {{{"NSU", 1}, {"ChaveAcesso", kChave}, {"TipoDocumento", "NFSE"}, {"ArquivoXml", b64}}};
      break;
  }
  return j.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  qvfuzz::Escolha e;
  if (!qvfuzz::Escolhe(dados, tamanho, 22, e)) return 0;
  auto& c = Componente();
  auto& p = *c.provedor;
  // 0..19: a reader of a document and its form; 20 and 21: the answers that carry none (the note of a DPS,
  // the municipality's parameters), read from the whole JSON answer.
  const int leitor = e.leitor < 20 ? static_cast<int>(e.leitor % 5) : static_cast<int>(e.leitor) - 15;
  const auto forma = e.leitor < 20 ? static_cast<Forma>(e.leitor / 5) : fJson;
  qvfuzz::Tenta([&] {
    const std::string corpo = Resposta(leitor, e.texto, forma);
    switch (leitor) {
      case 5: {
        auto& r = p.ConsultaNFSeporRpsResponse();
        r.Clear();
        r.ArquivoRetorno = corpo;
        p.LerRespostaConsultaNFSeporRps(r);
        break;
      }
      case 6: {
        auto& r = p.ConsultarParamResponse();
        r.Clear();
        r.CodigoServico = "010101";
        r.ArquivoRetorno = corpo;
        p.LerRespostaConsultarParam(r);
        break;
      }
      case 0: {
        auto& r = p.EmiteResponse();
        r.Clear();
        r.ArquivoRetorno = corpo;
        p.LerRespostaEmite(r);
        break;
      }
      case 1: {
        auto& r = p.ConsultaNFSeResponse();
        r.Clear();
        r.InfConsultaNFSe->ChaveNFSe = kChave;
        r.ArquivoRetorno = corpo;
        p.LerRespostaConsultaNFSePorChave(r);
        break;
      }
      case 2: {
        auto& r = p.EnviarEventoResponse();
        r.Clear();
        r.ArquivoRetorno = corpo;
        p.LerRespostaEnviarEvento(r);
        break;
      }
      case 3: {
        auto& r = p.ConsultarEventoResponse();
        r.Clear();
        r.ArquivoRetorno = corpo;
        p.LerRespostaConsultarEvento(r);
        break;
      }
      default: {
        auto& r = p.ConsultarDFeResponse();
        r.Clear();
        r.ArquivoRetorno = corpo;
        p.LerRespostaConsultarDFe(r);
        break;
      }
    }
  });
  // The notes an answer handed over are the next input's no longer.
  c.NotasFiscais().Clear();
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
