#pragma once
// The sections of the per-company configuration: each a table of (type, field, default); the
// stored key of a field is its name, read back ignoring letter case. Texts without a default start
// empty, numbers at 0 and Booleans false. Flags are "S"/"N" (the SPED flags "1"/"0").

#include "app/configuracao/SecaoConfiguracao.h"

// ---- fiscal documents ---------------------------------------------------------------------

#define QV_CAMPOS_NFE(C)                         \
  C(Int, ambiente, 1)                            \
  C(Int, formatoimpressao, 1)                    \
  C(Txt, observacaogeral, "")                    \
  C(Int, codcfop, 0)                             \
  C(Txt, CaminhoPDF, "")                         \
  C(Bool, gravalog, false)                       \
  C(Txt, configuracaoenvio, "")                  \
  C(Bool, permiteeditarbasecalculo, false)       \
  C(Int, casasdecimaisvalorunitario, 2)          \
  C(Int, casasdecimaisquantidade, 2)             \
  C(Real, icmsstretidopercentreducao, 0.0)       \
  C(Real, icmsstretidoaliquota, 0.0)             \
  C(Real, icmsstretidopercentmva, 0.0)           \
  C(Real, icmsstretidopercentstconsumidor, 0.0)  \
  C(Txt, permitevendaestoqnegativo, "N")         \
  C(Txt, exibemensagpadraosupsimples, "S")       \
  C(Real, aliquotasupersimples, 0.0)             \
  C(Txt, calculaipiautompesqproduto, "N")        \
  C(Txt, exibemensagtotaisimpinfcompl, "N")      \
  C(Int, localestoque, 0)

#define QV_CAMPOS_NFCE(C)        \
  C(Int, ambiente, 1)            \
  C(Int, formatoimpressao, 1)    \
  C(Txt, CaminhoPDF, "")

#define QV_CAMPOS_NFSE(C)            \
  C(Int, ambiente, 1)                \
  C(Int, formatoimpressao, 1)        \
  C(Txt, usuario, "")                \
  C(Seg, senha, "")                  \
  C(Seg, frasesecreta, "")           \
  C(Int, codigoservico, 0)           \
  C(Txt, CaminhoPDF, "")             \
  C(Bool, gravalog, false)           \
  C(Txt, configuracaoenvio, "")

#define QV_CAMPOS_CTE(C)               \
  C(Int, formatoimpressao, 1)          \
  C(Int, codcfop, 431)                 \
  C(Int, ambiente, 1)                  \
  C(Int, csticms, 1)                   \
  C(Real, aliquotaicms, 12.0)          \
  C(Txt, observacaogeral, "")          \
  C(Real, percredbc, 0.0)              \
  C(Int, tomador, 1)                   \
  C(Txt, CaminhoPDF, "")               \
  C(Bool, gravalog, false)             \
  C(Txt, configuracaoenvio, "")        \
  C(Txt, valornfecapturaxml, "P")      \
  C(Txt, numeroapolice, "")            \
  C(Int, responsavelseguro, 4)         \
  C(Txt, nomeseguradora, "")

#define QV_CAMPOS_CTEOS(C)             \
  C(Int, formatoimpressao, 1)          \
  C(Int, codcfop, 374)                 \
  C(Int, ambiente, 1)                  \
  C(Int, csticms, 1)                   \
  C(Real, aliquotaicms, 12.0)          \
  C(Txt, nomeseguradora, "")           \
  C(Int, responsavelseguro, 4)         \
  C(Txt, numeroapolice, "")            \
  C(Real, aliquotainss, 0.0)           \
  C(Txt, placa, "")                    \
  C(Txt, nomeveiculo, "")              \
  C(Real, perimpostofederal, 0.0)      \
  C(Real, perimpostoestadual, 0.0)     \
  C(Txt, CaminhoPDF, "")               \
  C(Bool, gravalog, false)             \
  C(Txt, configuracaoenvio, "")        \
  C(Txt, observacaogeral, "")

#define QV_CAMPOS_MDFE(C)              \
  C(Int, ambiente, 1)                  \
  C(Int, formatoimpressao, 1)          \
  C(Txt, numeroapolice, "")            \
  C(Int, responsavelseguro, 1)         \
  C(Txt, nomeseguradora, "")           \
  C(Txt, cnpjseguradora, "")           \
  C(Txt, CaminhoPDF, "")               \
  C(Bool, segurointegrado, false)      \
  C(Int, codigoseguradora, 0)          \
  C(Txt, loginseguro, "")              \
  C(Seg, senhaseguro, "")              \
  C(Bool, gravalog, false)             \
  C(Txt, configuracaoenvio, "")        \
  C(Txt, codigoatm, "")                \
  C(Int, tipopessoarespseguro, 0)      \
  C(Txt, documentorespseguro, "")      \
  C(Int, modal, 1)

#define QV_CAMPOS_MANIFESTO(C) \
  C(Int, ambiente, 1)          \
  C(Int, formatoimpressao, 1)

#define QV_CAMPOS_CERTIFICADO(C) \
  C(Txt, serie, "")              \
  C(Seg, senha, "")              \
  C(Int, tls, 5)                 \
  C(Txt, vencimento, "")

#define QV_CAMPOS_PROXY(C) \
  C(Txt, host, "")         \
  C(Txt, port, "")         \
  C(Txt, user, "")         \
  C(Seg, pass, "")

// `servidor` and `usuario` start at the deployment's settings (see PadroesConfiguracao).
#define QV_CAMPOS_EMAIL(C) \
  C(Txt, servidor, "")     \
  C(Int, porta, 587)       \
  C(Txt, usuario, "")      \
  C(Seg, senha, "")        \
  C(Txt, tsl, "S")         \
  C(Txt, assunto, "")      \
  C(Txt, mensagem, "")

#define QV_CAMPOS_SPED(C)                       \
  C(Txt, r1300, "1")                            \
  C(Txt, r1400, "1")                            \
  C(Txt, r1600, "0")                            \
  C(Txt, r1700, "0")                            \
  C(Txt, rB, "0")                               \
  C(Txt, rK, "0")                               \
  C(Txt, trimestral, "0")                       \
  C(Txt, apuracao, "1")                         \
  C(Txt, rEstornoICMS, "0")                     \
  C(Txt, rCodigoAjusteEstorno, "")              \
  C(Real, rPercentualICMSEstorno, 0.0)          \
  C(Txt, rCodigoAjusteEquilibrio, "")           \
  C(Real, rPercentualICMSEquilibrio, 0.0)       \
  C(Txt, rCodigoAjusteEstornoCredito, "")       \
  C(Txt, perfil, "A")                           \
  C(Txt, indativ, "1")                          \
  C(Txt, codreceita, "")                        \
  C(Int, diavencimento, 10)

// ---- commercial and financial ------------------------------------------------------------

// Where cash receipts are booked: account, chart of accounts and cost centre (key, code, text).
#define QV_CAMPOS_RECDINHEIRO(C)                 \
  C(Int, codcontarecdinheiro, 0)                 \
  C(Int, codexternocontarecdinheiro, 0)          \
  C(Txt, descricaocontarecdinheiro, "")          \
  C(Int, codplanocontarecdinheiro, 0)            \
  C(Txt, codigoplanocontarecdinheiro, "")        \
  C(Txt, descricaoplanocontarecdinheiro, "")     \
  C(Int, codcentrocustorecdinheiro, 0)           \
  C(Int, codexternocentcustorecdinheiro, 0)      \
  C(Txt, descricaocentcustorecdinheiro, "")

#define QV_CAMPOS_PEDIDO(C)                   \
  C(Txt, utilizadescontogerarnfe, "S")        \
  QV_CAMPOS_RECDINHEIRO(C)                    \
  C(Int, tipoimpressaopedido, 4)              \
  C(Txt, validatituloreceberaberto, "N")      \
  C(Txt, tiponomeempresa, "R")                \
  C(Txt, permitevendaestoqnegativo, "N")      \
  C(Txt, observacaopadrao, "")

#define QV_CAMPOS_ORCAMENTO(C)              \
  C(Txt, observacaopadrao, "")              \
  C(Txt, alteratabelaprecocliente, "N")     \
  C(Txt, validaestoqueorcamento, "N")

#define QV_CAMPOS_ORDEMSERVICO(C) \
  QV_CAMPOS_RECDINHEIRO(C)        \
  C(Txt, observacao, "")          \
  C(Txt, validaestoque, "N")

#define QV_CAMPOS_CONSIGNACAO(C)              \
  QV_CAMPOS_RECDINHEIRO(C)                    \
  C(Zip, termocontrato, "")                   \
  C(Txt, statusinicial, "N")                  \
  C(Txt, tipoconsignacao, "C")                \
  C(Txt, somenteprodutoconsignacao, "N")      \
  C(Txt, validaestoqueconsignacao, "N")       \
  C(Txt, imagemassinatura, "")

#define QV_CAMPOS_COMISSAO(C)                    \
  C(Int, codcontapagcomissao, 0)                 \
  C(Int, codexternocontapagcomissao, 0)          \
  C(Txt, descricaocontapagcomissao, "")          \
  C(Int, codplanocontapagcomissao, 0)            \
  C(Txt, codigoplanocontapagcomissao, "")        \
  C(Txt, descricaoplanocontapagcomissao, "")     \
  C(Int, codcentrocustopagcomissao, 0)           \
  C(Int, codexternocentcustopagcomissao, 0)      \
  C(Txt, descricaocentcustopagcomissao, "")

// Chart of accounts and cost centre of one payment kind of the point-of-sale program.
#define QV_CAMPOS_MERVOPDV_PLANO_CENTRO(C, k)        \
  C(Int, codplanocontamervopdv##k, 0)                \
  C(Txt, codigoplanocontamervopdv##k, "")            \
  C(Txt, descplanocontamervopdv##k, "")              \
  C(Int, codcentrocustomervopdv##k, 0)               \
  C(Int, codexcentcustomervopdv##k, 0)               \
  C(Txt, desccentcustomervopdv##k, "")
#define QV_CAMPOS_MERVOPDV_CONTA(C, k) \
  C(Int, codconta##k, 0)               \
  C(Int, codexconta##k, 0)             \
  C(Txt, descconta##k, "")

#define QV_CAMPOS_FORMAPAGAMENTOMERVOPDV(C)                         \
  QV_CAMPOS_MERVOPDV_PLANO_CENTRO(C, cheque)                        \
  QV_CAMPOS_MERVOPDV_PLANO_CENTRO(C, notas)                         \
  QV_CAMPOS_MERVOPDV_PLANO_CENTRO(C, carteirasdigitais)             \
  QV_CAMPOS_MERVOPDV_CONTA(C, carteirasdigitais)                    \
  QV_CAMPOS_MERVOPDV_PLANO_CENTRO(C, transferenciabancaria)         \
  QV_CAMPOS_MERVOPDV_CONTA(C, transferenciabancaria)                \
  C(Int, codadmincredcaixarapido, 0)                                \
  C(Int, codexadmincredcaixarapido, 0)                              \
  C(Txt, descadmincredcaixarapido, "")                              \
  C(Int, codadmindebcaixarapido, 0)                                 \
  C(Int, codexadmindebcaixarapido, 0)                               \
  C(Txt, descadmindebcaixarapido, "")                               \
  C(Int, codbancochequecaixarapido, 0)                              \
  C(Txt, codcompbancochequecaixarapido, "")                         \
  C(Txt, descbancochequecaixarapido, "")

#define QV_CAMPOS_TITULORECEBER(C)               \
  C(Txt, permiteinserirestornarcredito, "N")     \
  C(Txt, exibedadossobrejuros, "N")              \
  C(Txt, tipojuros, "D")                         \
  C(Real, percentualjuros, 0.0)                  \
  C(Bool, permiteeditartitulopdv, false)         \
  C(Txt, tipomulta, "F")                         \
  C(Real, valormultaaplicada, 0.0)               \
  C(Txt, tipoimpressaorecibo, "A")               \
  C(Txt, nomeempresa, "R")                       \
  C(Txt, addjurosmultarecebimento, "N")

#define QV_CAMPOS_TITULOPAGAR(C)              \
  C(Txt, permiteinserirtitulosrepetido, "N")  \
  C(Txt, validadatapagamento, "S")            \
  C(Int, diasvalidar, 20)

// Column and line positions of the dot-matrix cheque printer.
#define QV_CAMPOS_CHEQUEPAGAR(C)   \
  C(Int, modeloimpressao, 0)       \
  C(Txt, porta, "")                \
  C(Int, colvalornumerico, 70)     \
  C(Int, colext1, 30)              \
  C(Int, colext2, 30)              \
  C(Int, colfavorecido, 26)        \
  C(Int, colcidade, 0)             \
  C(Int, coldia, 70)               \
  C(Int, colmes, 76)               \
  C(Int, colano, 90)               \
  C(Int, linvalornumerico, 1)      \
  C(Int, linext1, 3)               \
  C(Int, linext2, 6)               \
  C(Int, linfavorecido, 8)         \
  C(Int, lincidadedata, 11)

#define QV_CAMPOS_PICPAY(C)              \
  C(Int, conta, 0)                       \
  C(Int, diascompensacao, 1)             \
  C(Real, taxa, 0.0)                     \
  C(Int, centrocusto, 0)                 \
  C(Txt, codexternoplanodecontas, "")    \
  C(Txt, descricaoplanoconta, "")        \
  C(Int, codexternocentrocusto, 0)       \
  C(Txt, descricaocentrocusto, "")       \
  C(Int, planodecontas, 0)

// `manifestaautomaticamente` has no default: only "S" switches the automatic manifest on.
#define QV_CAMPOS_ENTRADANOTA(C)                 \
  C(Txt, comparapedidocompranota, "N")           \
  C(Txt, manifestaautomaticamente, "")           \
  C(Int, codlocalestoqueentrada, 0)              \
  C(Txt, comparacodbarrasvinculoentrada, "S")    \
  C(Txt, verificarformapagamento, "N")           \
  C(Txt, permitecodigobarraexistente, "S")

#define QV_CAMPOS_ROMANEIO(C) C(Txt, observacaopadrao, "")

#define QV_CAMPOS_CONTROLEVIAGENS(C)            \
  C(Txt, mercadorianumeroonu, "")               \
  C(Txt, mercadorianome, "")                    \
  C(Int, mercadoriaclasserisco, 1)              \
  C(Int, mercadoriagrupo, 1)                    \
  C(Int, mercadoriaunidade, 1)                  \
  C(Txt, mercadoriaprodutoperigoso, "N")        \
  C(Real, mercadoriaquantidade, 1.0)

// ---- integrations ------------------------------------------------------------------------

#define QV_CAMPOS_TRAY(C)     \
  C(Txt, urlapi, "")          \
  C(Seg, codeapi, "")         \
  C(Txt, consumerkey, "")     \
  C(Seg, consumersecret, "")

// `login` and `senha` start at the deployment's service account (see PadroesConfiguracao).
#define QV_CAMPOS_IMENDES(C)          \
  C(Txt, ativo, "S")                  \
  C(Txt, login, "")                   \
  C(Seg, senha, "")                   \
  C(Int, regimetributario, 3)         \
  C(Int, faixaenquadramento, 99)      \
  C(Int, cnaeauditoria, 0)            \
  C(Txt, regimeespecial, "N")

#define QV_CAMPOS_TOVANEL(C)                  \
  C(Txt, ContaTovanel, "")                    \
  C(Int, ContaRecebimento, 0)                 \
  C(Txt, Chave, "")                           \
  C(Bool, Integrado, false)                   \
  C(Real, Juros, 0.0)                         \
  C(Real, Multa, 0.0)                         \
  C(Real, Reducao, 0.0)                       \
  C(Real, Desconto, 0.0)                      \
  C(Txt, TipoJuros, "")                       \
  C(Txt, TipoMulta, "")                       \
  C(Txt, TipoReducao, "")                     \
  C(Txt, TipoDesconto, "")                    \
  C(Int, CentroCustoTaxa, 0)                  \
  C(Txt, CentroCustoTaxaDescricao, "")        \
  C(Int, CentroCusto, 0)                      \
  C(Txt, CentroCustoDescricao, "")            \
  C(Int, PlanoContas, 0)                      \
  C(Txt, PlanoContasCodigo, "")               \
  C(Txt, PlanoContasDescricao, "")            \
  C(Int, PlanoContasTaxa, 0)                  \
  C(Txt, PlanoContasTaxaCodigo, "")           \
  C(Txt, PlanoContasTaxaDescricao, "")        \
  C(Int, CentroCustoCodigoExterno, 0)         \
  C(Int, CentroCustoTaxaCodigoExterno, 0)

// Every section class, with the list it is built from: X(Classe, LISTA).
#define QV_SECOES_CONFIGURACAO(X)                                         \
  X(TConfiguracaoNFE, QV_CAMPOS_NFE)                                      \
  X(TConfiguracaoNFCE, QV_CAMPOS_NFCE)                                    \
  X(TConfiguracaoNFSE, QV_CAMPOS_NFSE)                                    \
  X(TConfiguracaoCTe, QV_CAMPOS_CTE)                                      \
  X(TConfiguracaoCTeOS, QV_CAMPOS_CTEOS)                                  \
  X(TConfiguracaoMDFE, QV_CAMPOS_MDFE)                                    \
  X(TConfiguracaoMANIFESTO, QV_CAMPOS_MANIFESTO)                          \
  X(TConfiguracaoCertificado, QV_CAMPOS_CERTIFICADO)                      \
  X(TConfiguracaoProxy, QV_CAMPOS_PROXY)                                  \
  X(TConfiguracaoEmail, QV_CAMPOS_EMAIL)                                  \
  X(TConfiguracaoSped, QV_CAMPOS_SPED)                                    \
  X(TConfiguracaoPEDIDO, QV_CAMPOS_PEDIDO)                                \
  X(TConfiguracaoOrcamento, QV_CAMPOS_ORCAMENTO)                          \
  X(TConfiguracaoOrdemServico, QV_CAMPOS_ORDEMSERVICO)                    \
  X(TConfiguracaoConsignacao, QV_CAMPOS_CONSIGNACAO)                      \
  X(TConfiguracaoComissao, QV_CAMPOS_COMISSAO)                            \
  X(TConfiguracaoFormaPagamentoMervoPdv, QV_CAMPOS_FORMAPAGAMENTOMERVOPDV) \
  X(TConfiguracaoTituloReceber, QV_CAMPOS_TITULORECEBER)                  \
  X(TConfiguracaoTituloPagar, QV_CAMPOS_TITULOPAGAR)                      \
  X(TConfiguracaoChequePagar, QV_CAMPOS_CHEQUEPAGAR)                      \
  X(TConfiguracaoPicPay, QV_CAMPOS_PICPAY)                                \
  X(TConfiguracaoEntradaNota, QV_CAMPOS_ENTRADANOTA)                      \
  X(TConfiguracaoRomaneio, QV_CAMPOS_ROMANEIO)                            \
  X(TConfiguracaoCONTROLEVIAGENS, QV_CAMPOS_CONTROLEVIAGENS)              \
  X(TConfiguracaoTray, QV_CAMPOS_TRAY)                                    \
  X(TConfiguracaoImendes, QV_CAMPOS_IMENDES)                              \
  X(TConfiguracaoTovanel, QV_CAMPOS_TOVANEL)

namespace qv::app {

QV_SECOES_CONFIGURACAO(QV_SECAO_CLASSE)

// The version of the cached CFOP auxiliary table; set by the session, never stored in the row.
struct TVersaoAuxiliares {
  std::int64_t cfop = 1;
};

}  // namespace qv::app
