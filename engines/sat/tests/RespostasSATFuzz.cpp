// Fuzz target of what a SAT device and the payment validator answer, one answer per input, the first byte
// picking which. The device's return strings reach the component as a device sends them, field by field:
// the first line of the rest holds the fields around the document ("|" between them), the rest is the
// document itself, which the harness puts in Base64 where the device puts its CF-e, and the session number is
// the one the component sent (or the first field, for the session checks). The end-to-end test's answer comes
// from the maker's library stand-in itself, scripted with the input. Each input gets a device of its own and
// the stand-in forgets its calls after it, so that nothing one input read or left stays for the next (the
// fuzzer's check of each input for leaks stays on). The validator's answers come
// either as the answer's fields, one a line, which the harness wraps in the answer's tags, or as the raw text.
// Reporting a bad answer is the component's right; crashing, reading out of bounds or leaking is not.
#include "engines/core/comp/VFPe.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/sat/MotorSAT.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvfuzz::Tenta;

// A device for one input: the maker's library stand-in behind it, its files kept off the disk.
std::unique_ptr<sat::TMotorSAT> Dispositivo() {
  auto d = std::make_unique<sat::TMotorSAT>();
  d->SetModelo(sat::satDinamico_cdecl);
  d->SetNomeDLL(QV_SAT_FALSO);
  d->Config().infCFe_versaoDadosEnt = 0.08;
  d->OnGetcodigoDeAtivacao = [](std::string& c) { c = "12345678"; };
  d->Inicializar();
  return d;
}

// The stand-in's own controls: the next answer of a function, and forgetting every call it kept; opened once
// and never closed.
struct Falso {
  void* biblioteca = dlopen(QV_SAT_FALSO, RTLD_NOW);
  void (*programar)(const char*, const char*) =
      biblioteca ? reinterpret_cast<void (*)(const char*, const char*)>(dlsym(biblioteca, "qvsat_programar")) : nullptr;
  void (*reiniciar)() = biblioteca ? reinterpret_cast<void (*)()>(dlsym(biblioteca, "qvsat_reiniciar")) : nullptr;
};
Falso& Biblioteca() {
  static Falso f;
  return f;
}

std::vector<std::string> Campos(const std::string& linha) {
  std::vector<std::string> c;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t barra = linha.find('|', inicio);
    c.push_back(linha.substr(inicio, barra == std::string::npos ? std::string::npos : barra - inicio));
    if (barra == std::string::npos) return c;
    inicio = barra + 1;
  }
}

// The answer a device gives for `codigo`: the session, the code, the input's fields before the document,
// the document in Base64 at `posicao`, the rest of the fields after it.
struct Resposta {
  std::string linha, documento;
  explicit Resposta(const std::string& texto) {
    const std::size_t fim = texto.find('\n');
    linha = texto.substr(0, fim);
    documento = fim == std::string::npos ? std::string() : texto.substr(fim + 1);
  }
  std::string Monta(const std::string& sessao, const std::string& codigo, std::size_t posicao) const {
    std::string r = sessao + "|" + codigo;
    std::vector<std::string> campos = Campos(linha);
    if (posicao != 0) {
      const std::size_t antes = posicao - 2;
      if (campos.size() < antes) campos.resize(antes);
      campos.insert(campos.begin() + static_cast<std::ptrdiff_t>(antes), DFeSSLUtil::EncodeBase64(documento));
    }
    for (const auto& c : campos) r += "|" + c;
    return r;
  }
};

void Comando(const std::string& texto, const std::string& codigo, std::size_t posicao,
             void (*executa)(sat::TMotorSAT&)) {
  const auto dispositivo = Dispositivo();
  auto& d = *dispositivo;
  const Resposta resposta(texto);
  auto responde = [&](std::string& r) { r = resposta.Monta(std::to_string(d.numeroSessao()), codigo, posicao); };
  d.OnEnviarDadosVenda = [&](const std::string&, std::string& r) { responde(r); };
  d.OnCancelarUltimaVenda = [&](const std::string&, std::string& r) { responde(r); };
  d.OnConsultarNumeroSessao = [&](const std::string&, std::string& r) { responde(r); };
  d.OnConsultaStatusOperacional = responde;
  d.OnExtrairLogs = responde;
  d.OnConsultarSAT = responde;
  d.OnConsultarUltimaSessaoFiscal = responde;
  d.ValidarNumeroSessaoResposta = false;
  Tenta([&] { executa(d); });
}

// The end-to-end test: no event stands for it, so the stand-in answers it, its session filled in by the
// stand-in as a device's would be; the document where the device puts the test's CF-e.
void TesteFimAFim(const std::string& texto) {
  auto& falso = Biblioteca();
  if (!falso.programar || !falso.reiniciar) return;
  const std::string resposta = Resposta(texto).Monta("{sessao}", "09000", 5);
  falso.programar("TesteFimAFim", resposta.c_str());
  {
    const auto dispositivo = Dispositivo();
    Tenta([&] { dispositivo->TesteFimAFim("<CFe/>"); });
  }
  falso.reiniciar();
}

// The session checks: the first field is the session the device names, the second its code.
void SessaoDaResposta(const std::string& texto) {
  const auto dispositivo = Dispositivo();
  auto& d = *dispositivo;
  const std::string linha = texto.substr(0, texto.find('\n'));
  d.OnConsultarSAT = [&](std::string& r) { r = linha; };
  d.OnConsultarNumeroSessao = [&](const std::string&, std::string& r) { r = linha; };
  d.ValidarNumeroSessaoResposta = !linha.empty() && (linha.back() & 1);
  Tenta([&] { d.ConsultarSAT(); });
}

// A validator answer from its fields, one a line, in the answer's tags; the Integrador's frame around it.
std::string Validador(const std::string& texto, std::initializer_list<const char*> tags) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    const std::size_t fim = texto.find('\n', inicio);
    linhas.push_back(texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
    if (fim == std::string::npos) break;
    inicio = fim + 1;
  }
  auto linha = [&](std::size_t i) { return i < linhas.size() ? linhas[i] : std::string(); };
  std::string r = "<Integrador><Identificador><Valor>" + linha(0) +
                  "</Valor></Identificador><IntegradorResposta><Codigo>" + linha(1) + "</Codigo><Valor>" + linha(2) +
                  "</Valor></IntegradorResposta><Resposta>";
  std::size_t i = 3;
  for (const char* t : tags) r += std::string("<") + t + ">" + linha(i++) + "</" + t + ">";
  return r + "</Resposta></Integrador>";
}

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      Comando(t, "06000", 6, [](sat::TMotorSAT& d) { d.EnviarDadosVenda("<CFe/>"); });
    },
    [](const std::string& t) {
      Comando(t, "07000", 6, [](sat::TMotorSAT& d) { d.CancelarUltimaVenda("CFe1", "<CFeCanc/>"); });
    },
    [](const std::string& t) {
      // Either code: a looked-up session may hold a sale or a cancellation.
      Comando(t, t.size() % 2 ? "06000" : "07000", 6, [](sat::TMotorSAT& d) { d.ConsultarNumeroSessao(1); });
    },
    [](const std::string& t) {
      Comando(t, "10000", 0, [](sat::TMotorSAT& d) { d.ConsultarStatusOperacional(); });
    },
    [](const std::string& t) {
      Comando(t, "15000", 5, [](sat::TMotorSAT& d) {
        std::vector<std::string> linhas;
        d.ExtrairLogs(linhas);
      });
    },
    [](const std::string& t) {
      Comando(t, "06000", 6, [](sat::TMotorSAT& d) { d.ConsultarUltimaSessaoFiscal(); });
    },
    SessaoDaResposta,
    [](const std::string& t) {
      dfe::TRespostaPagamento r;
      r.SetXML(Validador(t, {"IDPagamento", "Mensagem", "StatusPagamento", "retorno"}));
    },
    [](const std::string& t) {
      dfe::TRespostaStatusPagamento r;
      r.SetXML(Validador(t, {"retorno"}));
    },
    [](const std::string& t) {
      dfe::TRespostaVerificarStatusValidador r;
      r.SetXML(Validador(t, {"CodigoAutorizacao", "Bin", "DonoCartao", "DataExpiracao", "InstituicaoFinanceira",
                             "Parcelas", "UltimosQuatroDigitos", "CodigoPagamento", "ValorPagamento", "idFila",
                             "Tipo", "retorno"}));
    },
    [](const std::string& t) {
      dfe::TRetornoRespostaFiscal r;
      r.SetXML(Validador(t, {"retorno"}));
    },
    [](const std::string& t) {
      dfe::TEnviarPagamento r;
      r.SetAsXMLString(Validador(t, {"identificador", "chaveAcessoValidador", "chaveRequisicao", "Estabelecimento",
                                     "CNPJ", "SerialPOS", "IcmsBase", "ValorTotalVenda"}));
    },
    [](const std::string& t) {
      dfe::TRespostaPagamento r;
      r.SetXML(t);
    },
    [](const std::string& t) {
      dfe::TRespostaVerificarStatusValidador r;
      r.SetXML(t);
    },
    [](const std::string& t) {
      dfe::TRetornoRespostaFiscal r;
      r.SetXML(t);
    },
    TesteFimAFim,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  // The harness's own hold on the stand-in keeps it loaded while the devices of the inputs come and go: its
  // coverage counters, which the fuzzer reads after every run, stay mapped.
  auto& falso = Biblioteca();
  qvfuzz::LeComUm(kLeituras, dados, tamanho);
  // The stand-in keeps every call it took and each session's last answer: forgotten after every input, so
  // that none leaves state, or memory that libFuzzer would count against its leak check, to the next.
  if (falso.reiniciar) falso.reiniciar();
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
