#include "fiscal/services/doccob/DoccobArquivo.h"

#include <algorithm>

#include "core/base/API.h"
#include "platform/text/Texto.h"
#include "platform/text/ZIRoTXTClass.h"

namespace qv::doccob {

using namespace ediCobranca;
using qv::core::API;

namespace {

// The first n characters (UTF-8 text).
std::string Primeiros(const std::string& s, std::size_t n) {
  std::size_t i = 0, chars = 0;
  while (i < s.size() && chars < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  return s.substr(0, std::min(i, s.size()));
}

std::string ZerosEsquerda(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// A number written as text, 0 when it is not one.
std::int64_t Inteiro(const std::string& s) {
  const std::string t(qv::text::Apara(s));
  if (t.empty() || !qv::text::TodosDigitos(t) || t.size() > 18) return 0;
  return std::stoll(t);
}

// Characters [ini, ini+n) counted from 1, or what of them exists.
std::string Trecho(const std::string& s, std::size_t ini, std::size_t n) {
  return ini - 1 < s.size() ? s.substr(ini - 1, n) : std::string();
}

}  // namespace

void MontaDoccob(TZIRoEDICobranca& doccob, const DadosDoccob& dados) {
  doccob.LimpaRegistros();
  doccob.Versao = tveEdi::ve30a;
  const auto& cab = dados.cabecalho;
  auto& h = doccob.Cabecalho;
  h.IdRegistro = "000";
  h.Remetente = Primeiros(cab.nomeRemetente, 35);
  h.Destinatario = Primeiros(cab.municipioDestinatario, 35);
  h.Data = cab.data;
  h.Hora = cab.hora;
  h.Id = cab.identificacao;
  h.Filler.clear();

  TDocCob& g = *doccob.InfoDocCob.New();
  g.IdRegistro = "350";
  g.IdDocto = cab.identificacao;
  auto& t = g.Transportadora;
  t.IdRegistro = "351";
  t.CNPJ = API::RemoveMascara(dados.cnpjEmpresa);
  t.Razao = dados.razaoEmpresa;

  qv::data::Currency total;
  for (const auto& ti : dados.titulos) {
    TCobranca& d = *t.DoctoCobranca.New();
    d.IdRegistro = "352";
    d.EmissorDocto = "MATRIZ";
    d.TipoDocto = tpDocCobranca::tdcNotaFiscal;
    const std::string numero = API::TrocaCaracterEspecial(API::RemoveMascara(ti.numero));
    d.NumeroDocto = ZerosEsquerda(Trecho(numero, 4, 10), 10);
    d.dtFatura = ti.data;
    d.dtVencimento = ti.vencimento;
    d.vDocto = ti.valor;
    d.TipoCobranca = tpCobranca::tcBanco;
    d.vJurosDiario = ti.juros;
    d.dtLimetePag = ti.dataLimite;
    d.vDescto = ti.desconto;
    d.xBanco = ti.banco;
    d.nAgencia = static_cast<int>(Inteiro(ti.agencia));
    d.dvAgencia = ti.dvAgencia;
    d.nConta = Inteiro(ti.conta);
    d.dvConta = ZerosEsquerda(ti.dvConta, 2);
    d.Acao = tpAcao::tpaInclusao;

    const auto cte = std::find_if(dados.ctes.begin(), dados.ctes.end(),
                                  [&](const DadosDoccob::Cte& c) { return c.codigo == ti.codigoCte; });
    if (cte != dados.ctes.end()) {
      d.vICMS = cte->valorIcms;
      TConhecimentos& ct = *d.Conhectos.New();
      ct.IdRegistro = "353";
      ct.EmissorCTe = "MATRIZ";
      ct.SerieCTe = ZerosEsquerda(std::to_string(cte->serie), 3);
      ct.nCTe = ZerosEsquerda(std::to_string(cte->numero), 12);
      ct.vFrete = cte->valorPrestacao;
    }
    for (const auto& n : dados.notas) {
      if (n.codigoCte != ti.codigoCte) continue;
      TNFCT& nf = *d.NotasFiscais.New();
      nf.IdRegistro = "354";
      nf.xSerie = std::to_string(Inteiro(Trecho(n.chave, 23, 3)));
      nf.xNumero = std::to_string(Inteiro(Trecho(n.chave, 26, 9)));
      nf.qPesoNF = n.peso;
      nf.vNF = n.total;
      nf.dtEmissao = n.data;
      nf.CNPJEmissor = Trecho(n.chave, 7, 14);
    }
    total += ti.valor;
  }
  g.TotCobranca.IdRegistro = "355";
  g.TotCobranca.nQtde = static_cast<int>(dados.titulos.size());
  g.TotCobranca.vTotal = total;
}

void SubstituirZerosPorVazio(std::vector<std::string>& linhas) {
  for (auto& l : linhas) {
    if (!l.starts_with("353")) continue;
    // Columns count characters; the CT-e line's first 45 are ASCII codes and digits.
    const std::string inicio = l.substr(0, std::min<std::size_t>(45, l.size()));
    const std::string resto = l.size() > 45 + 125 ? l.substr(45 + 125) : std::string();
    l = inicio + std::string(45 - inicio.size(), ' ') + std::string(125, ' ') + resto;
  }
}

std::filesystem::path GravaArquivoDoccob(const DadosDoccob& dados, const std::filesystem::path& pasta) {
  TZIRoEDICobranca doccob;
  MontaDoccob(doccob, dados);
  const auto arquivo = pasta / ("DOCCOB_NUMERO_" + std::to_string(dados.cabecalho.numero) + ".TXT");
  doccob.GravarArquivo(arquivo.string());
  qv::text::TZIRoTXTClass txt;
  txt.NomeArquivo = arquivo.string();
  txt.LoadFromFile();
  auto linhas = std::move(txt.Conteudo);
  SubstituirZerosPorVazio(linhas);
  txt.Reset();
  txt.Conteudo = std::move(linhas);
  txt.WriteBuffer();
  return arquivo;
}

}  // namespace qv::doccob
